// The layout pass of the main window, run at every resize.
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>

#include "billmodel/OpenBill.h"
#include "designer/AttributePanel.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "BillTypeTree.h"
#include "MainLayout.h"
#include "MainToolbar.h"
#include "MainWindow.h"
#include "RecordCommands.h"
#include "RecordPanel.h"
#include "StartupPictures.h"
#include "TitleBar.h"
#include "WelcomePage.h"
#include "WindowStartup.h"
#include "WindowStatusBar.h"
#include "common/Skin.h"
#include "common/Units.h"
#include "designer/CanvasControls.h"
#include "designer/Rulers.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

QRect toPixels(const QRectF& r, const Resolution& res) {
  return QRect(twipsToPixelsX(r.left(), res), twipsToPixelsY(r.top(), res), twipsToPixelsX(r.width(), res),
               twipsToPixelsY(r.height(), res));
}

}  // namespace

void MainWindow::layoutPass() {
  if (!startup_ || !startup_->loaded()) return;
  const Resolution res = Resolution::screen();

  // With a bill type open the record grid is read again (a page at a time,
  // so this costs little) and places the record panel; the plan below then
  // knows whether the panel is shown.
  if (records_ && !bill_->code().isEmpty()) records_->rereadRecordsForLayout();

  titleBar_->colourOrganisationName();
  PictureBox& titleLeft = titleBar_->leftPicture();
  PictureBox& titleRight = titleBar_->rightPicture();
  const QTreeWidget& tree = billTypes_->tree();

  layout::WindowInput in;
  in.width = pixelsToTwipsX(width(), res);
  in.height = pixelsToTwipsY(height(), res);
  in.p1 = QSizeF(pixelsToTwipsX(titleLeft.width(), res), pixelsToTwipsY(titleLeft.height(), res));
  in.p3Width = pixelsToTwipsX(titleRight.width(), res);
  in.statusBarHeight = pixelsToTwipsY(statusBar_->height(), res);
  in.treeWidth = pixelsToTwipsX(tree.width(), res);
  in.attrPanelHeight = pixelsToTwipsY(BillTypeTree::attributePanelSize().height(), res);
  in.locked = bill_->locked;
  in.recordPanelShown = bill_->locked && recordPanel_->shown();
  const layout::WindowPlan plan = layout::PlanWindow(in);

  laidOutOnce_ = true;
  if (plan.windowWidth > in.width) {
    // The plan is already made for the wider window; the resize event that
    // follows lays it out once more at its final size.
    resize(twipsToPixelsX(plan.windowWidth, res), height());
    statusBar_->place();
  }

  titleBar_->placePictures(QPoint(twipsToPixelsX(plan.p1.x(), res), twipsToPixelsY(plan.p1.y(), res)),
                           toPixels(plan.img, res),
                           QPoint(twipsToPixelsX(plan.p3.x(), res), twipsToPixelsY(plan.p3.y(), res)));
  billTypes_->placeIn(toPixels(plan.tree, res),
                      QPoint(twipsToPixelsX(plan.attrPanel.x(), res), twipsToPixelsY(plan.attrPanel.y(), res)));
  if (bill_->code().isEmpty()) canvas_->placeCanvasAtHome();
  canvas_->placeBandOverTemplate();
  startup_->fillFontLists();

  toolbar_->layOut();
  titleBar_->placeWindowLabels();

  // The record toolbar's row is planned on the pictures the buttons show
  // (start-up gave them theirs), then they take the skin's: a skin chosen
  // meanwhile moves them at the next pass.
  recordPanel_->placeToolbarButtons();
  recordPanel_->showToolbarPictures(SkinName());
  // Every picture start-up decoded ahead has been shown by now.
  startupPictures_->drop();

  canvas_->placeFrame(toPixels(plan.canvasFrame, res));
  if (in.recordPanelShown) recordPanel_->placeIn(toPixels(plan.recordPanel, res));
  recordPanel_->fitRecordGrid();
  // The bars at the frame's top right are placed from the size the frame has
  // just been given: from the size before, they stood partly outside it.
  if (layoutTools_) layoutTools_->placement().frameResized();

  welcome_->placeIn(canvas_->frame().innerSize());
  DrawRulers(canvas_->frame());
}

}  // namespace mh
