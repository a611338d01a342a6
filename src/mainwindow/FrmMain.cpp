#include "FrmMain.h"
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
#include <QStatusBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>

#include "AdministrationDesk.h"
#include "ClickableLabel.h"
#include "HelpDialog.h"
#include "PopupMenus.h"
#include "MainLayout.h"
#include "designer/Rulers.h"
#include "TitleArea.h"
#include "designer/AttributePanel.h"
#include "designer/ControllerCanvas.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "designer/Grips.h"
#include "ToolbarDispatcher.h"
#include "recordentry/TypedRecordStatus.h"
#include "TrayIcon.h"
#include "billtypes/WizardServices.h"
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

FrmMain::FrmMain(QWidget* parent, OpenBill* bill) : QWidget(parent) {
  if (!bill) {
    ownBill_ = std::make_unique<OpenBill>();
    bill = ownBill_.get();
  }
  bill_ = bill;
  // The skin's pictures are decoded on a helper thread meanwhile; load()
  // shows them.
  startupPictures_ = std::make_unique<PicturePrefetch>(startupPicturePaths(SkinName()));
  setObjectName(QStringLiteral("FrmMain"));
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
  createStatusBar();

  admin_ = std::make_unique<AdministrationDesk>(*this);
  wizard_ = std::make_unique<billtypes::WizardServices>();
  wizard_->checkPermission = [this](ProtectedAction action) { return checkPermission(action); };
  wizard_->refreshTree = [this] { refreshTree(); };
  wizard_->owner = this;
  wizard_->openBill = bill_;

  popupMenus_ = std::make_unique<PopupMenus>(*this);
  helpDialog_ = std::make_unique<HelpDialog>(*this);
  dispatcher_ = std::make_unique<ToolbarDispatcher>(*this);
  tray_ = std::make_unique<TrayIcon>(*this);
  title_ = std::make_unique<TitleArea>(*this);
  createDesigner();
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { nodeClicked(node); });
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched == designer_->builtPanel()) fillFontLists();
  return QWidget::eventFilter(watched, event);
}

FrmMain::~FrmMain() {
  // Subsystems that live on the window (record entry) go first, while the
  // controls and state they work on still stand.
  const QList<QObject*> helpers = findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
  for (QObject* helper : helpers)
    if (helper->property(kLeavesBeforeWindow).toBool()) delete helper;
}

void FrmMain::createTitleArea() {
  P1 = makeBox(this, QStringLiteral("P1"), QSize(300, 80));
  P1->setAutoSize(true);
  IMG = new QLabel(this);
  IMG->setObjectName(QStringLiteral("IMG"));
  IMG->setScaledContents(true);
  IMG->setMouseTracking(true);
  P3 = makeBox(this, QStringLiteral("P3"), QSize(620, 80));
  P3->setAutoSize(true);

  PicLogo = makeBox(P1, QStringLiteral("PicLogo"), QSize(80, 54));
  PicLogo->move(8, 8);
  PicLogo->setAutoSize(true);
  PicLogo->setHandCursor(true);
  PicLogo->setToolTip(QStringLiteral("点击更换.."));

  auto label = [](QWidget* parent, const QString& name, QRect geometry, bool link) -> QLabel* {
    QLabel* l = link ? new ClickableLabel(parent) : new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
  };
  lblcorp = label(P1, QStringLiteral("lblcorp"), QRect(96, 8, 200, 24), true);
  lblcorp->setToolTip(QStringLiteral("点击更换.."));
  QFont corpFont = lblcorp->font();
  corpFont.setPointSizeF(14);
  corpFont.setBold(true);
  lblcorp->setFont(corpFont);
  lblcorp_En = label(P1, QStringLiteral("lblcorp_En"), QRect(96, 34, 200, 18), true);
  lblcorp_En->setToolTip(QStringLiteral("点击访问网站!"));
  lblCurUSER = label(P1, QStringLiteral("lblCurUSER"), QRect(96, 56, 200, 18), false);

  // The window's own buttons in the top-right corner of the title picture;
  // they carry their sign, so any skin picture may lie under them.
  auto windowButton = [&](const QString& name, const QString& sign, int width, const QString& tip) {
    QLabel* l = label(P3, name, QRect(0, 4, width, 20), true);
    l->setText(sign);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(tip);
    SetTextColour(*l, QColor(40, 60, 110));
    return l;
  };
  lblSkin = windowButton(QStringLiteral("lblSkin"), QStringLiteral("皮肤"), 32, QStringLiteral("换个皮肤，换种心情"));
  lblMini = windowButton(QStringLiteral("lblMini"), QStringLiteral("—"), 24, QStringLiteral("最小化"));
  lblMax = windowButton(QStringLiteral("lblMax"), QStringLiteral("□"), 24, QStringLiteral("最大化/复位"));
  lblQuit = windowButton(QStringLiteral("lblQuit"), QStringLiteral("×"), 24, QStringLiteral("退出！"));

  PicB.resize(11);
  for (int i = 1; i <= 10; ++i) {
    PicB[i] = makeBox(P3, QStringLiteral("PicB(%1)").arg(i), QSize(52, 34));
    PicB[i]->setAutoSize(true);
    PicB[i]->setHandCursor(true);
  }
  PicB[1]->move(twipsToPixelsX(720), twipsToPixelsY(660));
  PicB[2]->move(twipsToPixelsX(2280), twipsToPixelsY(660));
}

void FrmMain::createLeftColumn() {
  TreeView1 = new QTreeWidget(this);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setRootIsDecorated(true);

}

QSize FrmMain::attributePanelSize() {
  return QSize(twipsToPixelsX(kAttrPanelWidthTwips), twipsToPixelsY(kAttrPanelHeightTwips));
}

AttributePanel& FrmMain::attributePanel() { return designer_->panel(); }

bool FrmMain::attributePanelShown() const {
  const AttributePanel* panel = designer_->builtPanel();
  return panel && !panel->isHidden();
}

AttributePanel* FrmMain::buildAttributePanel() {
  auto* panel = new AttributePanel(this);
  panel->hide();
  panel->resize(attributePanelSize());
  panel->move(attributePanelPos_);
  // In the window's stacking order where the left column has it: over the
  // tree, under the canvas; and after the tree in the focus chain (Tab).
  panel->stackUnder(canvasFrame);
  PlaceInFocusChainAfter(LastControlIn(*TreeView1), *panel);
  panel->installEventFilter(this);
  if (layoutTools_) {
    layoutTools_->createColourStrip(panel->colourRow, panel->textColourLabel);
    panel->colourRow->layout()->addWidget(layoutTools_->colourStrip());
  }
  return panel;
}

void FrmMain::createCanvas() {
  canvasFrame = makeBox(this, QStringLiteral("canvasFrame"), QSize(600, 400));
  canvasFrame->setBackColor(QColor(128, 128, 128));
  billCanvas = makeBox(canvasFrame, QStringLiteral("billCanvas"), QSize(560, 360));
  billCanvas->setBackColor(Qt::white);
  billCanvas->move(kCanvasHomeX, kCanvasHomeY);

  auto* tmpl = new QTextEdit(billCanvas);
  tmpl->setObjectName(QStringLiteral("blockViews(0)"));
  tmpl->setFont(QFont(QStringLiteral("宋体"), 9));
  tmpl->setGeometry(0, 0, 80, 24);
  tmpl->hide();
  blockViews = {tmpl};
  SP_mo = new QFrame(billCanvas);
  SP_mo->setObjectName(QStringLiteral("SP_mo"));
  SP_mo->setFrameShape(QFrame::Box);
  SP_mo->hide();
  gripSet = new GripSet(billCanvas, canvasFrame, [this]() {
    GripSet::Block block;
    const int n = designer_ ? designer_->currentBlock() : 0;
    QWidget* w = n >= 0 && n < blockViews.size() ? blockViews[n] : blockViews[0];
    block.rect = w->geometry();
    block.number = n;
    return block;
  }, this);
  lblZC = new QLabel(billCanvas);
  lblZC->setObjectName(QStringLiteral("lblZC"));
  lblZC->hide();

  welcomePicture = makeBox(canvasFrame, QStringLiteral("welcomePicture"), QSize(twipsToPixelsX(10500), twipsToPixelsY(7500)));
  welcomePicture->setAutoSize(true);
  lbl_K21 = new QLabel(welcomePicture);
  lbl_K21->setObjectName(QStringLiteral("lbl_K21"));
  lbl_K21->setGeometry(twipsToPixelsX(600), twipsToPixelsY(1080), twipsToPixelsX(6375), twipsToPixelsY(375));
  // Asked for by the face installed for 宋体 (the same face is drawn): under
  // the Windows name the text engine would first sort a fallback list for a
  // family it cannot have, once for each script.
  QFont headFont(QFont::substitute(QStringLiteral("宋体")));
  headFont.setPointSizeF(10.5);
  headFont.setBold(true);
  lbl_K21->setFont(headFont);
  lbl_K22 = new QLabel(welcomePicture);
  lbl_K22->setObjectName(QStringLiteral("lbl_K22"));
  lbl_K22->setWordWrap(true);
  lbl_K22->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbl_K22->setGeometry(twipsToPixelsX(600), twipsToPixelsY(1560), twipsToPixelsX(6375), twipsToPixelsY(1575));

  const QRect hotAreas[7] = {{1560, 5040, 1455, 495}, {1440, 5760, 1695, 495}, {1320, 6480, 2055, 615},
                             {4800, 4200, 1935, 735}, {4680, 5760, 2055, 735}, {7800, 2280, 2175, 735},
                             {7800, 3600, 2175, 855}};
  for (int i = 0; i < 7; ++i) {
    auto* hot = new ClickableLabel(welcomePicture);
    hot->setObjectName(QStringLiteral("lblCMD(%1)").arg(i));
    hot->setHoverHighlight(true);
    const QRect& t = hotAreas[i];
    hot->setGeometry(twipsToPixelsX(t.x()), twipsToPixelsY(t.y()), twipsToPixelsX(t.width()),
                     twipsToPixelsY(t.height()));
    lblCMD.append(hot);
  }

  PicDQ = makeBox(canvasFrame, QStringLiteral("PicDQ"), QSize(200, 30));
  PicDQ->setAutoSize(true);
  PicDQ->hide();
  PicMove = makeBox(canvasFrame, QStringLiteral("PicMove"), QSize(120, 30));
  PicMove->setAutoSize(true);
  PicMove->hide();
  PicRecov = makeBox(canvasFrame, QStringLiteral("PicRecov"), QSize(30, 30));
  PicRecov->setAutoSize(true);
  PicRecov->hide();
}

QListWidget& FrmMain::historyList() {
  if (!LstTip) {
    LstTip = new QListWidget(billCanvas);
    LstTip->setObjectName(QStringLiteral("LstTip"));
    LstTip->hide();
    // The canvas's last control in the focus chain, before the record panel.
    PlaceInFocusChainAfter(LastControlIn(*blockViews[0]), *LstTip);
  }
  return *LstTip;
}

void FrmMain::createRecordPanel() {
  PicFLX = new QWidget(this);
  PicFLX->setObjectName(QStringLiteral("PicFLX"));
  PicFLX->hide();
  PicF.resize(12);
  for (int i = 0; i < 12; ++i) {
    PicF[i] = makeBox(PicFLX, QStringLiteral("PicF(%1)").arg(i), QSize(32, 32));
    PicF[i]->setAutoSize(true);
    PicF[i]->setHandCursor(true);
  }
}

QTableView& FrmMain::recordGrid() {
  if (!FLX) {
    // The captions are the horizontal header and column 0 the running
    // number; the rows come from record entry's model, fetched as they are
    // shown.
    FLX = new QTableView(PicFLX);
    FLX->setObjectName(QStringLiteral("FLX"));
    FLX->verticalHeader()->hide();
    FLX->setSelectionBehavior(QAbstractItemView::SelectRows);
    FLX->setSelectionMode(QAbstractItemView::SingleSelection);
    FLX->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FLX->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows a line of text high: the style's own row height shows only a few
    // records in the panel at the window's usual size.
    FLX->verticalHeader()->setMinimumSectionSize(1);
    FLX->verticalHeader()->setDefaultSectionSize(FLX->fontMetrics().height() + 4);
    FLX->setGeometry(0, 36, PicFLX->width(), std::max(0, PicFLX->height() - 36));
    FLX->show();
    // After the canvas's controls in the focus chain, before the report list.
    PlaceInFocusChainAfter(canvasFocusEnd(), *FLX);
  }
  return *FLX;
}

QListWidget& FrmMain::savedReportList() {
  if (!lst_RPT) {
    lst_RPT = new QListWidget(PicFLX);
    lst_RPT->setObjectName(QStringLiteral("lst_RPT"));
    lst_RPT->hide();
    // The record panel's last control in the focus chain.
    PlaceInFocusChainAfter(FLX ? LastControlIn(*FLX) : canvasFocusEnd(), *lst_RPT);
  }
  return *lst_RPT;
}

QWidget& FrmMain::canvasFocusEnd() { return LastControlIn(LstTip ? *LstTip : *blockViews[0]); }

void FrmMain::hideSavedReportList() {
  if (lst_RPT) lst_RPT->hide();
}

void FrmMain::createStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  const int stretch[6] = {2, 1, 2, 2, 1, 2};
  for (int i = 0; i < 6; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName(QStringLiteral("StatusBar1.Panel%1").arg(i + 1));
    StatusBar1->addWidget(panel, stretch[i]);
    statusPanels_.append(panel);
  }
}

QString FrmMain::panelText(int panel) const {
  return panel >= 1 && panel <= statusPanels_.size() ? statusPanels_[panel - 1]->text() : QString();
}

void FrmMain::setPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= statusPanels_.size()) statusPanels_[panel - 1]->setText(text);
}

QString FrmMain::skinFolder() { return paths::inProgramFolder(QStringLiteral("skin/") + SkinName()); }

QString FrmMain::skinButton(const QString& fileName) { return SkinFile(QStringLiteral("AN/") + fileName); }

QString FrmMain::skinButton(const QString& fileName, const QString& skin) {
  return SkinFile(QStringLiteral("AN/") + fileName, skin);
}

bool FrmMain::newRecordPending() const { return records_ && records_->newRecordPending(); }

bool FrmMain::recordChanged() const { return records_ && records_->recordChanged(); }

void FrmMain::focusBlock(int index) {
  if (index < 1 || index >= blockViews.size() || !blockViews[index]) return;
  QWidget* block = blockViews[index];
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

bool FrmMain::recordPanelShown() const { return PicFLX && !PicFLX->isHidden(); }

void FrmMain::placeCanvasFrame(bool withRecordPanel) {
  const Resolution res = Resolution::screen();
  const double w = pixelsToTwipsX(width(), res);
  const double h = pixelsToTwipsY(height(), res);
  const double treeW = pixelsToTwipsX(TreeView1->width(), res);
  const double treeTop = pixelsToTwipsY(TreeView1->y(), res);
  const double p1H = pixelsToTwipsY(P1->height(), res);
  const double statusH = pixelsToTwipsY(StatusBar1->height(), res);
  const QRectF full(treeW, treeTop, std::max(0.0, w - treeW - 30), std::max(0.0, h - p1H - statusH - 40));
  QRectF frame = full;
  QRectF panel;
  if (withRecordPanel) layout::SplitForRecordPanel(full, frame, panel);
  auto toPixels = [&](const QRectF& r) {
    return QRect(twipsToPixelsX(r.left(), res), twipsToPixelsY(r.top(), res), twipsToPixelsX(r.width(), res),
                 twipsToPixelsY(r.height(), res));
  };
  canvasFrame->setGeometry(toPixels(frame));
  if (withRecordPanel) {
    PicFLX->setGeometry(toPixels(panel));
    PicFLX->show();
  } else {
    PicFLX->hide();
  }
}

void FrmMain::ShowGrips(bool visible) { gripSet->ShowGrips(visible); }

void FrmMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeStatusBar();
  layoutPass();
}

void FrmMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window got its size while it was being built, before start-up had
  // finished, so no resize has laid it out yet: the first showing does.
  if (!laidOutOnce_ && loaded_) {
    placeStatusBar();
    layoutPass();
  }
}

void FrmMain::placeStatusBar() {
  // Docked to the bottom edge across the whole width.
  const int h = StatusBar1->sizeHint().height();
  StatusBar1->setGeometry(0, height() - h, width(), h);
}

void FrmMain::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Minimising puts the window away into the tray, where one exists; without
  // a tray it stays an ordinary minimised window the task bar can bring back.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_ && tray_->isAvailable()) {
    tray_->hideToTray();
  }
}

void FrmMain::mouseMoveEvent(QMouseEvent* event) {
  hideSavedReportList();
  QWidget::mouseMoveEvent(event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // The program does not end with its last window, so a close accepted
  // without the exit sequence would leave it running with no window and
  // holding the single-instance lock.
  if (!quitting_) lblQuit_Click();
  if (quitting_) event->accept();
  else event->ignore();
}

void FrmMain::quitProgram() {
  quitting_ = true;
  hide();
  if (tray_) tray_->remove();
  QCoreApplication::exit(0);
}

}  // namespace mh
