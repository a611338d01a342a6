// The template designer on the main window's canvas and attribute panel.
#include "FrmMain.h"
#include "FrmZC.h"
#include "ProductInfo.h"
#include "designer/DesignerController.h"
#include "platform/PictureBox.h"

namespace mh {

// Gathers the canvas widgets, shared state and callbacks into a DesignerView and hands them with
// the bill to a new DesignerController; calling it again replaces the previous controller.
void FrmMain::createDesigner() {
  DesignerView view;
  view.window = this;
  view.frame = PicKK;
  view.canvas = PicK;
  view.panel = attrPanel;
  view.blocks = &TXT_mo;
  view.alignBar = PicDQ;
  view.nudgeBar = PicMove;
  view.undoButton = PicRecov;
  view.state = &state_;
  view.webAddress = QString::fromUtf8(product::kWebAddress);
  // These lambdas capture this, so they stay valid only while the window lives.
  view.setPanelText = [this](int panel, const QString& text) { setPanelText(panel, text); };
  view.showGrips = [this](bool visible) { ShowGrips(visible); };
  // zc_ is read each time the callback runs, not now.
  view.saveWithoutSourceChoice = [this] { return zc_->saveWithoutSourceChoice(); };
  // bill_ must be set before this call.
  designer_ = std::make_unique<DesignerController>(*bill_, view);
}

}  // namespace mh
