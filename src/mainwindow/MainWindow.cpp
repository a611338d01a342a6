// The main window: its parts made in the order their controls stack, and
// what one part asks of another handed on to the part that owns it.
#include "MainWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "BillTypeTree.h"
#include "HelpDialog.h"
#include "MainLayout.h"
#include "MainToolbar.h"
#include "PopupMenus.h"
#include "ProgramExit.h"
#include "RecordPanel.h"
#include "SkinButton.h"
#include "StartupPictures.h"
#include "TextFacesPreload.h"
#include "TitleBar.h"
#include "ToolbarCommands.h"
#include "ToolbarDispatcher.h"
#include "TrayIcon.h"
#include "WelcomePage.h"
#include "WindowAdministration.h"
#include "WindowStartup.h"
#include "WindowStatusBar.h"
#include "billtypes/WizardServices.h"
#include "common/Skin.h"
#include "common/Units.h"
#include "designer/AttributePanel.h"
#include "designer/BlockView.h"
#include "designer/CanvasControls.h"
#include "designer/ControllerCanvas.h"
#include "designer/DesignerController.h"
#include "designer/Grips.h"
#include "designer/LayoutTools.h"
#include "platform/AfterFirstPaint.h"
#include "platform/Dialogs.h"
#include "platform/FocusChain.h"
#include "platform/PictureBox.h"
#include "platform/PicturePrefetch.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

namespace {

// Design sizes of the window and its parts, in twips unless named pixels.
constexpr double kDesignWidthTwips = 14685;
constexpr double kDesignHeightTwips = 9165;

}  // namespace

MainWindow::MainWindow(QWidget* parent, OpenBill* bill, std::unique_ptr<PicturePrefetch> startupPictures)
    : QWidget(parent) {
  if (!bill) {
    ownBill_ = std::make_unique<OpenBill>();
    bill = ownBill_.get();
  }
  bill_ = bill;
  // The skin's pictures are decoded on a helper thread meanwhile; start-up
  // shows them.
  if (!startupPictures) startupPictures = StartupPictures::prefetch();
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setMouseTracking(true);
  resize(twipsToPixelsX(kDesignWidthTwips), twipsToPixelsY(kDesignHeightTwips));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Created centred on the screen.
    move(screen->availableGeometry().center() - rect().center());
  }

  startupPictures_ = std::make_unique<StartupPictures>(std::move(startupPictures));
  admin_ = std::make_unique<WindowAdministration>(*this);
  commands_ = std::make_unique<ToolbarCommands>(ToolbarDispatcher::entries(), *admin_, *bill_);
  // The parts build their controls in the order they stack on the window.
  titleBar_ = std::make_unique<TitleBar>(*this);
  toolbar_ = std::make_unique<MainToolbar>(*this, *this, titleBar_->rightPicture());
  billTypes_ = std::make_unique<BillTypeTree>(*this);
  canvas_ = std::make_unique<CanvasControls>(*this, designer_);
  welcome_ = std::make_unique<WelcomePage>(*this, canvas_->frame());
  // Over the grips, under the layout tools' bars.
  welcome_->picture().stackUnder(&canvas_->alignBar());
  recordPanel_ = std::make_unique<RecordPanel>(*this);
  statusBar_ = std::make_unique<WindowStatusBar>(*this);

  startup_ = std::make_unique<WindowStartup>(*this);
  exit_ = std::make_unique<ProgramExit>(*this);
  wizard_ = std::make_unique<billtypes::WizardServices>();
  wizard_->host = billTypes_.get();
  wizard_->owner = this;
  wizard_->openBill = bill_;

  popupMenus_ = std::make_unique<PopupMenus>(*this);
  connect(popupMenus_.get(), &PopupMenus::insertionModeShown, this,
          [this](bool lockedFamily, const QString& digit) { toolbar_->showInsertionMode(lockedFamily, digit); });
  // The lock toggle changed the buttons' pictures: the row closes up again.
  connect(commands_.get(), &ToolbarCommands::rowResized, this, [this] {
    toolbar_->layoutToolbar();
    titleBar_->placeWindowLabels();
  });
  helpDialog_ = std::make_unique<HelpDialog>(*this);
  tray_ = std::make_unique<TrayIcon>(*this);
  createDesigner();
  // What the first bill type opened would otherwise wait for, done while
  // the user looks at the window and picks a category in the tree.
  RunAfterFirstPaint(*this, {[] { PreloadTextFaces(); }, [this] { layoutTools_->specialChars().prepareStrip(); }});
}

Administration& MainWindow::administration() { return admin_->current(); }

void MainWindow::setAdministration(std::unique_ptr<Administration> admin) { admin_->replace(std::move(admin)); }

void MainWindow::setLoggedInOperator(const admin::LoggedInOperator& loggedIn) { admin_->letIn(loggedIn); }

PermissionGate& MainWindow::permissionGate() { return *admin_; }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == designer_->builtPanel()) startup_->fillFontLists();
  return QWidget::eventFilter(watched, event);
}

MainWindow::~MainWindow() {
  // Subsystems that live on the window (record entry) go first, while the
  // controls and state they work on still stand.
  const QList<QObject*> helpers = findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
  for (QObject* helper : helpers)
    if (helper->property(kLeavesBeforeWindow).toBool()) delete helper;
}

AttributePanel& MainWindow::attributePanel() { return designer_->panel(); }

bool MainWindow::attributePanelShown() const { return billTypes_->attributePanelShown(); }

AttributePanel* MainWindow::buildAttributePanel() {
  AttributePanel* panel = billTypes_->buildAttributePanel();
  panel->installEventFilter(this);
  if (layoutTools_) {
    panel->colourRow->layout()->addWidget(
        layoutTools_->colours().createStrip(panel->colourRow, panel->textColourLabel));
  }
  return panel;
}

void MainWindow::showAttributePanel(bool shown) { billTypes_->showAttributePanel(shown); }

QWidget& MainWindow::canvasFrame() { return canvas_->frame(); }

void MainWindow::setPanelText(StatusPanel panel, const QString& text) { statusBar_->setPanelText(panel, text); }

QWidget& MainWindow::billCanvas() { return canvas_->canvas(); }

QWidget& MainWindow::templateBlock() { return canvas_->templateBlock(); }

void MainWindow::fillPartsForStart() {
  const QString skin = SkinName();
  SetStyleSheetWhenShown(canvas_->templateBlock(), QStringLiteral("background-color: rgb(222, 222, 222);"));
  canvas_->grips().showGrips(false);
  welcome_->fillForStart(skin);
  titleBar_->fillForStart(skin);
  // The tree takes the whole left column in the locked state.
  billTypes_->treeTakesWholeColumn();
  startupPictures_->show(canvas_->alignBar(), SkinButton(QStringLiteral("possel.jpg"), skin));
  startupPictures_->show(canvas_->nudgeBar(), SkinButton(QStringLiteral("posmove.jpg"), skin));
  bill_->locked = true;
  toolbar_->showStartPictures(skin);
  // The record toolbar's buttons carry their pictures before the first
  // layout pass places them by their sizes.
  recordPanel_->showToolbarPictures(skin);
  canvas_->canvas().hide();
  billTypes_->refreshTree();
}

void MainWindow::showOperator(const QString& caption) { titleBar_->showOperator(caption); }

void MainWindow::showBranding(const admin::TitleBranding& branding) { titleBar_->showBranding(branding); }

void MainWindow::runExitSequence() { exit_->runExitSequence(); }

void MainWindow::showBillCanvas(bool shown) {
  welcome_->picture().setVisible(!shown);
  canvas_->canvas().setVisible(shown);
}

void MainWindow::selectNewestRecord() { recordPanel_->selectNewestRecord(); }

void MainWindow::reloadAfterRestore() { billTypes_->reloadAfterRestore(); }


QString MainWindow::skinButton(const QString& fileName) { return SkinButton(fileName); }

QString MainWindow::skinButton(const QString& fileName, const QString& skin) { return SkinButton(fileName, skin); }

int MainWindow::blockCount() const { return canvas_->blocks().size() - 1; }

QWidget* MainWindow::blockView(int index) const {
  const QVector<QWidget*>& blocks = canvas_->blocks();
  return index >= 1 && index < blocks.size() ? blocks[index] : nullptr;
}

void MainWindow::addBlockView(QWidget* view) { canvas_->blocks().append(view); }

void MainWindow::focusBlock(int index) {
  QWidget* block = blockView(index);
  if (!block) return;
  if (auto* t = qobject_cast<QTextEdit*>(block)) t->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(block)) p->selectAll();
  else if (auto* l = qobject_cast<QLineEdit*>(block)) l->selectAll();
  // The designer's focus handling runs also for the block that had the focus
  // before: after a lock toggle it shows the state the window is in now.
  if (designer_) designer_->focusBlock(index);
  else block->setFocus();
  // A block view opens its editor when it gets the focus.
  if (auto* v = qobject_cast<BlockView*>(block)) v->selectAllText();
}

void MainWindow::placeCanvasFrame(bool withRecordPanel) {
  const Resolution res = Resolution::screen();
  const double w = pixelsToTwipsX(width(), res);
  const double h = pixelsToTwipsY(height(), res);
  const QTreeWidget& tree = billTypes_->tree();
  const double treeW = pixelsToTwipsX(tree.width(), res);
  const double treeTop = pixelsToTwipsY(tree.y(), res);
  const double p1H = pixelsToTwipsY(titleBar_->leftPicture().height(), res);
  const double statusH = pixelsToTwipsY(statusBar_->height(), res);
  const QRectF full(treeW, treeTop, std::max(0.0, w - treeW - 30), std::max(0.0, h - p1H - statusH - 40));
  QRectF frame = full;
  QRectF panel;
  if (withRecordPanel) layout::SplitForRecordPanel(full, frame, panel);
  auto toPixels = [&](const QRectF& r) {
    return QRect(twipsToPixelsX(r.left(), res), twipsToPixelsY(r.top(), res), twipsToPixelsX(r.width(), res),
                 twipsToPixelsY(r.height(), res));
  };
  canvas_->placeFrame(toPixels(frame));
  if (withRecordPanel) recordPanel_->showIn(toPixels(panel));
  else recordPanel_->hidePanel();
}

void MainWindow::showGrips(bool visible) { canvas_->grips().showGrips(visible); }

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  statusBar_->place();
  layoutPass();
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window got its size while it was being built, before start-up had
  // finished, so no resize has laid it out yet: the first showing does.
  if (!laidOutOnce_ && startup_ && startup_->loaded()) {
    statusBar_->place();
    layoutPass();
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Minimising puts the window away into the tray, where one exists; without
  // a tray it stays an ordinary minimised window the task bar can bring back.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ && tray_->isAvailable()) {
    tray_->hideToTray();
  }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  recordPanel_->hideSavedReportList();
  QWidget::mouseMoveEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (exit_->closeRequested()) event->accept();
  else event->ignore();
}

}  // namespace mh
