// The template designer on the main window's canvas and attribute panel.
#include <QLayout>

#include "Administration.h"
#include "MainWindow.h"
#include "PopupMenus.h"
#include "RecordCommands.h"
#include "ToolbarCommands.h"
#include "common/ProductInfo.h"
#include "designer/AttributePanel.h"
#include "designer/AutoModeOverviewDialog.h"
#include "designer/CanvasControls.h"
#include "designer/FormulaSourceDialog.h"
#include "designer/ControllerCanvas.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

// The window as the designer and its layout tools see it. A child of the
// window: it outlives both, which the window deletes first.
class WindowForDesigner : public QObject, public DesignerViewHost, public LayoutToolsHost {
 public:
  explicit WindowForDesigner(MainWindow& window) : QObject(&window), window_(window) {}

  // DesignerViewHost
  AttributePanel* buildAttributePanel() override { return window_.buildAttributePanel(); }
  void setPanelText(StatusPanel panel, const QString& text) override { window_.setPanelText(panel, text); }
  void showGrips(bool visible) override { window_.showGrips(visible); }
  void blockViewFocused(int n) override { window_.designer().blockGotFocus(n); }
  void blockViewFocusReturned(int n) override { window_.designer().blockFocusReturned(n); }
  void blockFocused(bool locked) override { window_.layoutTools().blockFocused(locked); }
  void billOpened() override { window_.layoutTools().billOpened(); }
  void photoBoxesChanged() override {
    if (RecordCommands* records = window_.recordCommands()) records->photoBoxesChanged();
  }
  bool saveWithoutSourceChoice() const override { return window_.popupMenus().saveWithoutSourceChoice(); }
  // A new record nobody has typed into yet holds nothing to lose.
  bool recordUnsaved() const override {
    const RecordCommands* records = window_.recordCommands();
    return records && records->recordChanged();
  }
  // A signature goes into a block only after its owner proved his password.
  bool verifyOperator(const QString& reason, QString& operatorName) override {
    return window_.administration().verifyOperator(reason, operatorName);
  }
  void askFormulaSource(FormulaSourceController& source) override {
    FormulaSourceDialog dialog(source, &window_);
    dialog.exec();
  }
  void showAutoModeOverview(const QVector<QStringList>& rows) override {
    AutoModeOverviewDialog dialog(rows, &window_);
    dialog.exec();
  }

  // LayoutToolsHost
  void runToolbarCommand(ToolbarCommand command) override { window_.commands().run(command); }
  QString skinButton(const QString& file) const override { return MainWindow::skinButton(file); }

 private:
  MainWindow& window_;
};

}  // namespace

void MainWindow::createDesigner() {
  auto* host = new WindowForDesigner(*this);
  DesignerView view;
  view.window = this;
  view.frame = &canvas_->frame();
  view.canvas = &canvas_->canvas();
  view.blocks = &canvas_->blocks();
  view.alignBar = &canvas_->alignBar();
  view.nudgeBar = &canvas_->nudgeBar();
  view.undoButton = &canvas_->undoButton();
  view.webAddress = QString::fromUtf8(product::kWebAddress);
  designer_ = std::make_unique<DesignerController>(*bill_, view, *host);
  toolCanvas_ = std::make_unique<ControllerCanvas>(*bill_, *designer_);
  layoutTools_ = std::make_unique<LayoutTools>(*toolCanvas_, *canvas_, *host);
}

}  // namespace mh
