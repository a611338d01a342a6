// The template designer on the main window's canvas and attribute panel.
#include "MainWindow.h"
#include "PopupMenus.h"
#include "common/ProductInfo.h"
#include <QLayout>
#include <QStatusBar>

#include "designer/AttributePanel.h"
#include "designer/ControllerCanvas.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "platform/PictureBox.h"

namespace mh {

void MainWindow::createDesigner() {
  DesignerView view;
  view.window = this;
  view.frame = canvasFrame;
  view.canvas = billCanvas;
  view.buildPanel = [this] { return buildAttributePanel(); };
  view.blocks = &blockViews;
  view.alignBar = alignBar;
  view.nudgeBar = nudgeBar;
  view.undoButton = undoButton;
  view.webAddress = QString::fromUtf8(product::kWebAddress);
  view.setPanelText = [this](int panel, const QString& text) { setPanelText(panel, text); };
  view.showGrips = [this](bool visible) { ShowGrips(visible); };
  view.saveWithoutSourceChoice = [this] { return popupMenus_->saveWithoutSourceChoice(); };
  view.recordUnsaved = [this] {
    return newRecordPending() || recordChanged();
  };
  view.blockFocused = [this](bool locked) {
    if (layoutTools_) layoutTools_->blockFocused(locked);
  };
  view.billOpened = [this] {
    if (layoutTools_) layoutTools_->billOpened();
  };
  designer_ = std::make_unique<DesignerController>(*bill_, view);
  createLayoutTools();
}

void MainWindow::createLayoutTools() {
  toolCanvas_ = std::make_unique<ControllerCanvas>(*bill_, *designer_);
  LayoutTools::Widgets widgets{this, canvasFrame, billCanvas, rubberBand, alignBar, nudgeBar, undoButton, gripSet};
  LayoutTools::Hooks hooks;
  hooks.dispatchToolbar = [this](int index) { DispatchToolbarCommand(index); };
  hooks.showGrips = [this](bool visible) { ShowGrips(visible); };
  hooks.skinButton = [](const QString& file) { return skinButton(file); };
  hooks.showStatusTip = [this](const QString& tip) {
    if (tip.isEmpty()) statusBar->clearMessage();
    else if (statusBar->currentMessage() != tip) statusBar->showMessage(tip);
  };
  layoutTools_ = std::make_unique<LayoutTools>(*toolCanvas_, widgets, std::move(hooks));
}

}  // namespace mh
