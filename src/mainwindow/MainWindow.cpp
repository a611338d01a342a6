#include "MainWindow.h"
#include "WelcomeTexts.h"

#include <algorithm>
#include "designer/BlockView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>

#include "ClickableLabel.h"
#include "HelpDialog.h"
#include "TextFacesPreload.h"
#include "platform/AfterFirstPaint.h"
#include "PopupMenus.h"
#include "MainLayout.h"
#include "designer/Rulers.h"
#include "SkinButton.h"
#include "TitleArea.h"
#include "admin/OrganisationController.h"
#include "designer/AttributePanel.h"
#include "designer/ControllerCanvas.h"
#include "designer/CurrentBlockView.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "designer/Grips.h"
#include "ToolbarDispatcher.h"
#include "recordentry/RecordToolbar.h"
#include "recordentry/TypedRecordStatus.h"
#include "TrayIcon.h"
#include "BillTypeTree.h"
#include "MainToolbar.h"
#include "ProgramExit.h"
#include "RecordPanel.h"
#include "TitleBar.h"
#include "WindowAdministration.h"
#include "WindowStartup.h"
#include "WindowStatusBar.h"
#include "billtypes/WizardServices.h"
#include "common/CanvasFrameColour.h"
#include "common/Gradients.h"
#include "common/Skin.h"
#include "common/Units.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/FocusChain.h"
#include "platform/PicturePrefetch.h"
#include "platform/TextColour.h"

namespace mh {

namespace {

// Design sizes of the window and its parts, in twips unless named pixels.
constexpr double kDesignWidthTwips = 14685;
constexpr double kDesignHeightTwips = 9165;
constexpr double kAttrPanelWidthTwips = 3630;
constexpr double kAttrPanelHeightTwips = 5880;

PictureBox* makeBox(QWidget* parent, const QString& name, QSize design) {
  auto* box = new PictureBox(parent);
  box->setObjectName(name);
  box->setInnerSize(design);
  return box;
}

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
  if (!startupPictures) startupPictures = WindowStartup::prefetchPictures();
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QString::fromUtf8(kProgramTitle));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setMouseTracking(true);
  resize(twipsToPixelsX(kDesignWidthTwips), twipsToPixelsY(kDesignHeightTwips));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Created centred on the screen.
    move(screen->availableGeometry().center() - rect().center());
  }

  createTitleArea();
  createLeftColumn();
  createCanvas();
  createRecordPanel();
  statusBar_ = std::make_unique<WindowStatusBar>(*this);

  WindowStartup::Controls startupControls;
  startupControls.currentOperatorLabel = currentOperatorLabel_;
  startupControls.templateBlock = blockViews_[0];
  startupControls.titleLeftPicture = titleLeftPicture_;
  startupControls.titleMiddlePicture = titleMiddlePicture_;
  startupControls.titleRightPicture = titleRightPicture_;
  startupControls.welcomePicture = welcomePicture_;
  startupControls.welcomeHotAreaLabels = welcomeHotAreaLabels_;
  startupControls.alignBar = alignBar_;
  startupControls.nudgeBar = nudgeBar_;
  startupControls.billTypeTree = billTypeTree_;
  startupControls.billCanvas = billCanvas_;
  startupControls.grips = gripSet_;
  startup_ = std::make_unique<WindowStartup>(*this, startupControls, std::move(startupPictures));

  admin_ = std::make_unique<WindowAdministration>(*this);
  exit_ = std::make_unique<ProgramExit>(*this);
  billTypes_ = std::make_unique<BillTypeTree>(*this, *billTypeTree_, *welcomePicture_, *billCanvas_);
  recordPanel_ = std::make_unique<RecordPanel>(*this, *recordPanelWidget_, recordToolbarButtons_, *billCanvas_,
                                               *blockViews_[0]);
  wizard_ = std::make_unique<billtypes::WizardServices>();
  wizard_->host = billTypes_.get();
  wizard_->owner = this;
  wizard_->openBill = bill_;

  toolbar_ = std::make_unique<MainToolbar>(*this, toolbarButtons_, *titleRightPicture_);
  popupMenus_ = std::make_unique<PopupMenus>(toolbar_->popupMenusHost());
  helpDialog_ = std::make_unique<HelpDialog>(*this);
  tray_ = std::make_unique<TrayIcon>(*this);
  TitleArea::Widgets titleWidgets{titleLeftPicture_,   titleMiddlePicture_,        titleRightPicture_,
                                  logoPicture_,        organisationNameLabel_,     organisationShortNameLabel_,
                                  quitLabel_,          maximiseLabel_,             minimiseLabel_,
                                  skinLabel_,          toolbarButtons_,            welcomePicture_,
                                  welcomeHeadingLabel_, welcomeTextLabel_,          welcomeHotAreaLabels_};
  titleBar_ = std::make_unique<TitleBar>(*this, titleWidgets, *titleRightPicture_);
  createDesigner();
  // What the first bill type opened would otherwise wait for, done while
  // the user looks at the window and picks a category in the tree.
  RunAfterFirstPaint(*this, {[] { PreloadTextFaces(); }, [this] { layoutTools_->prepareSpecialCharStrip(); }});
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

void MainWindow::createTitleArea() {
  titleLeftPicture_ = makeBox(this, QStringLiteral("titleLeftPicture"), QSize(300, 80));
  titleLeftPicture_->setAutoSize(true);
  titleMiddlePicture_ = new QLabel(this);
  titleMiddlePicture_->setObjectName(QStringLiteral("titleMiddlePicture"));
  titleMiddlePicture_->setScaledContents(true);
  titleMiddlePicture_->setMouseTracking(true);
  titleRightPicture_ = makeBox(this, QStringLiteral("titleRightPicture"), QSize(620, 80));
  titleRightPicture_->setAutoSize(true);

  logoPicture_ = makeBox(titleLeftPicture_, QStringLiteral("logoPicture"), QSize(80, 54));
  logoPicture_->move(8, 8);
  logoPicture_->setAutoSize(true);
  logoPicture_->setHandCursor(true);
  logoPicture_->setToolTip(QStringLiteral("点击更换.."));

  auto label = [](QWidget* parent, const QString& name, QRect geometry, bool link) -> QLabel* {
    QLabel* l = link ? new ClickableLabel(parent) : new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
  };
  organisationNameLabel_ = label(titleLeftPicture_, QStringLiteral("organisationNameLabel"), QRect(96, 8, 200, 24), true);
  organisationNameLabel_->setToolTip(QStringLiteral("点击更换.."));
  QFont corpFont = organisationNameLabel_->font();
  corpFont.setPointSizeF(14);
  corpFont.setBold(true);
  organisationNameLabel_->setFont(corpFont);
  organisationShortNameLabel_ = label(titleLeftPicture_, QStringLiteral("organisationShortNameLabel"), QRect(96, 34, 200, 18), true);
  organisationShortNameLabel_->setToolTip(QStringLiteral("点击访问网站!"));
  currentOperatorLabel_ = label(titleLeftPicture_, QStringLiteral("currentOperatorLabel"), QRect(96, 56, 200, 18), false);

  // The window's own buttons in the top-right corner of the title picture;
  // they carry their sign, so any skin picture may lie under them.
  auto windowButton = [&](const QString& name, const QString& sign, int width, const QString& tip) {
    QLabel* l = label(titleRightPicture_, name, QRect(0, 4, width, 20), true);
    l->setText(sign);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    SetTextColour(*l, QColor(40, 60, 110));
    return l;
  };
  skinLabel_ = windowButton(QStringLiteral("skinLabel"), QStringLiteral("皮肤"), 32, QStringLiteral("换个皮肤，换种心情"));
  minimiseLabel_ = windowButton(QStringLiteral("minimiseLabel"), QStringLiteral("—"), 24, QStringLiteral("最小化"));
  maximiseLabel_ = windowButton(QStringLiteral("maximiseLabel"), QStringLiteral("□"), 24, QStringLiteral("最大化/复位"));
  quitLabel_ = windowButton(QStringLiteral("quitLabel"), QStringLiteral("×"), 24, QStringLiteral("退出！"));

  for (size_t i = 0; i < toolbarButtons_.size(); ++i) {
    const ToolbarEntry& entry = ToolbarDispatcher::entries()[i];
    PictureBox* button = makeBox(titleRightPicture_, QString::fromLatin1(entry.buttonName), QSize(52, 34));
    button->setAccessibleName(QString::fromUtf8(entry.caption));
    button->setAutoSize(true);
    button->setHandCursor(true);
    toolbarButtons_[i] = button;
  }
  // The first two buttons stand where the title picture leaves room for
  // them; the row after them is laid out from their places.
  toolbarButtons_[ToolbarDispatcher::placeOf(ToolbarCommand::BillTypeWizard)]->move(twipsToPixelsX(720),
                                                                                   twipsToPixelsY(660));
  toolbarButtons_[ToolbarDispatcher::placeOf(ToolbarCommand::Lock)]->move(twipsToPixelsX(2280), twipsToPixelsY(660));
}

void MainWindow::createLeftColumn() {
  billTypeTree_ = new QTreeWidget(this);
  billTypeTree_->setObjectName(QStringLiteral("billTypeTree"));
  billTypeTree_->setHeaderHidden(true);
  billTypeTree_->setRootIsDecorated(true);

}

QSize MainWindow::attributePanelSize() const {
  return QSize(twipsToPixelsX(kAttrPanelWidthTwips), twipsToPixelsY(kAttrPanelHeightTwips));
}

AttributePanel& MainWindow::attributePanel() { return designer_->panel(); }

bool MainWindow::attributePanelShown() const {
  const AttributePanel* panel = designer_->builtPanel();
  return panel && !panel->isHidden();
}

AttributePanel* MainWindow::buildAttributePanel() {
  auto* panel = new AttributePanel(this);
  panel->hide();
  panel->resize(attributePanelSize());
  panel->move(attributePanelPos_);
  // In the window's stacking order where the left column has it: over the
  // tree, under the canvas; and after the tree in the focus chain (Tab).
  panel->stackUnder(canvasFrame_);
  PlaceInFocusChainAfter(LastControlIn(*billTypeTree_), *panel);
  panel->installEventFilter(this);
  if (layoutTools_) {
    layoutTools_->createColourStrip(panel->colourRow, panel->textColourLabel);
    panel->colourRow->layout()->addWidget(layoutTools_->colourStrip());
  }
  return panel;
}

void MainWindow::createCanvas() {
  canvasFrame_ = makeBox(this, QStringLiteral("canvasFrame"), QSize(600, 400));
  canvasFrame_->setBackColor(CanvasFrameColour());
  billCanvas_ = makeBox(canvasFrame_, QStringLiteral("billCanvas"), QSize(560, 360));
  billCanvas_->setBackColor(Qt::white);
  billCanvas_->move(kCanvasHomeX, kCanvasHomeY);

  auto* tmpl = new QTextEdit(billCanvas_);
  tmpl->setObjectName(QStringLiteral("blockViews(0)"));
  tmpl->setFont(QFont(QStringLiteral("宋体"), 9));
  tmpl->setGeometry(0, 0, 80, 24);
  tmpl->hide();
  blockViews_ = {tmpl};
  rubberBand_ = new QFrame(billCanvas_);
  rubberBand_->setObjectName(QStringLiteral("rubberBand"));
  rubberBand_->setFrameShape(QFrame::Box);
  rubberBand_->hide();
  gripSet_ = new GripSet(billCanvas_, canvasFrame_, std::make_unique<CurrentBlockView>(blockViews_, designer_), this);

  welcomePicture_ = makeBox(canvasFrame_, QStringLiteral("welcomePicture"), QSize(twipsToPixelsX(10500), twipsToPixelsY(7500)));
  welcomePicture_->setAutoSize(true);
  welcomeHeadingLabel_ = new QLabel(welcomePicture_);
  welcomeHeadingLabel_->setObjectName(QStringLiteral("welcomeHeadingLabel"));
  welcomeHeadingLabel_->setGeometry(twipsToPixelsX(600), twipsToPixelsY(1080), twipsToPixelsX(6375), twipsToPixelsY(375));
  // Asked for by the face installed for 宋体 (the same face is drawn): under
  // the Windows name the text engine would first sort a fallback list for a
  // family it cannot have, once for each script.
  QFont headFont(QFont::substitute(QStringLiteral("宋体")));
  headFont.setPointSizeF(10.5);
  headFont.setBold(true);
  welcomeHeadingLabel_->setFont(headFont);
  welcomeTextLabel_ = new QLabel(welcomePicture_);
  welcomeTextLabel_->setObjectName(QStringLiteral("welcomeTextLabel"));
  welcomeTextLabel_->setWordWrap(true);
  welcomeTextLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  welcomeTextLabel_->setGeometry(twipsToPixelsX(600), twipsToPixelsY(1560), twipsToPixelsX(6375), twipsToPixelsY(1575));
  // The desktop's fonts set their lines wider apart than the 1575 twips were
  // made for: the label grows down (into the picture's plain place) as far as
  // its longest explanation needs, so none is cut at the bottom.
  {
    QStringList texts{welcome::PageText()};
    for (const WelcomeHotArea area : kWelcomeHotAreas) texts << welcome::HotAreaText(area);
    int needed = welcomeTextLabel_->height();
    for (const QString& text : texts) {
      welcomeTextLabel_->setText(text);
      needed = std::max(needed, welcomeTextLabel_->heightForWidth(welcomeTextLabel_->width()));
    }
    welcomeTextLabel_->clear();
    welcomeTextLabel_->resize(welcomeTextLabel_->width(), needed);
  }

  // Where each link is drawn on the page's picture (twips), in the order of
  // the list of hot-area labels.
  struct HotAreaPlace {
    WelcomeHotArea area;
    QRect twips;
  };
  const HotAreaPlace places[] = {
      {WelcomeHotArea::BillCategories, {1560, 5040, 1455, 495}}, {WelcomeHotArea::BillTypes, {1440, 5760, 1695, 495}},
      {WelcomeHotArea::PrintBlocks, {1320, 6480, 2055, 615}},    {WelcomeHotArea::RecordEntry, {4800, 4200, 1935, 735}},
      {WelcomeHotArea::Query, {4680, 5760, 2055, 735}},          {WelcomeHotArea::PreviewAndPrint, {7800, 2280, 2175, 735}},
      {WelcomeHotArea::Reports, {7800, 3600, 2175, 855}}};
  static_assert(std::size(places) == kWelcomeHotAreas.size());
  for (const auto& [area, t] : places) {
    auto* hot = new ClickableLabel(welcomePicture_);
    hot->setObjectName(QStringLiteral("welcomeHotAreaLabels(%1)").arg(WelcomeHotAreaIndex(area)));
    hot->setGeometry(twipsToPixelsX(t.x()), twipsToPixelsY(t.y()), twipsToPixelsX(t.width()),
                     twipsToPixelsY(t.height()));
    Q_ASSERT(welcomeHotAreaLabels_.size() == WelcomeHotAreaIndex(area));
    welcomeHotAreaLabels_.append(hot);
  }

  alignBar_ = makeBox(canvasFrame_, QStringLiteral("alignBar"), QSize(200, 30));
  alignBar_->setAutoSize(true);
  alignBar_->hide();
  nudgeBar_ = makeBox(canvasFrame_, QStringLiteral("nudgeBar"), QSize(120, 30));
  nudgeBar_->setAutoSize(true);
  nudgeBar_->hide();
  undoButton_ = makeBox(canvasFrame_, QStringLiteral("undoButton"), QSize(30, 30));
  undoButton_->setAutoSize(true);
  undoButton_->hide();
}

void MainWindow::createRecordPanel() {
  recordPanelWidget_ = new QWidget(this);
  recordPanelWidget_->setObjectName(QStringLiteral("recordPanel"));
  recordPanelWidget_->hide();
  KeepGradientRows(*recordPanelWidget_);
  for (const RecordToolbarEntry& entry : RecordToolbar::entries()) {
    PictureBox* button = makeBox(recordPanelWidget_, QString::fromLatin1(entry.buttonName), QSize(32, 32));
    button->setAccessibleName(QString::fromUtf8(entry.caption));
    button->setAutoSize(true);
    button->setHandCursor(true);
    recordToolbarButtons_.append(button);
  }
}

void MainWindow::setPanelText(StatusPanel panel, const QString& text) { statusBar_->setPanelText(panel, text); }

QWidget& MainWindow::billCanvas() { return *billCanvas_; }


QString MainWindow::skinButton(const QString& fileName) { return SkinButton(fileName); }

QString MainWindow::skinButton(const QString& fileName, const QString& skin) { return SkinButton(fileName, skin); }

QWidget* MainWindow::blockView(int index) const {
  return index >= 1 && index < blockViews_.size() ? blockViews_[index] : nullptr;
}

void MainWindow::addBlockView(QWidget* view) { blockViews_.append(view); }

void MainWindow::focusBlock(int index) {
  if (index < 1 || index >= blockViews_.size() || !blockViews_[index]) return;
  QWidget* block = blockViews_[index];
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
  const double treeW = pixelsToTwipsX(billTypeTree_->width(), res);
  const double treeTop = pixelsToTwipsY(billTypeTree_->y(), res);
  const double p1H = pixelsToTwipsY(titleLeftPicture_->height(), res);
  const double statusH = pixelsToTwipsY(statusBar_->height(), res);
  const QRectF full(treeW, treeTop, std::max(0.0, w - treeW - 30), std::max(0.0, h - p1H - statusH - 40));
  QRectF frame = full;
  QRectF panel;
  if (withRecordPanel) layout::SplitForRecordPanel(full, frame, panel);
  auto toPixels = [&](const QRectF& r) {
    return QRect(twipsToPixelsX(r.left(), res), twipsToPixelsY(r.top(), res), twipsToPixelsX(r.width(), res),
                 twipsToPixelsY(r.height(), res));
  };
  canvasFrame_->setGeometry(toPixels(frame));
  if (withRecordPanel) {
    recordPanelWidget_->setGeometry(toPixels(panel));
    recordPanelWidget_->show();
    recordPanel_->fitRecordGrid();
  } else {
    recordPanelWidget_->hide();
  }
}

void MainWindow::showGrips(bool visible) { gripSet_->showGrips(visible); }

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
