#include "PictureToolWindow.h"

#include <algorithm>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>

#include "BatchDialogs.h"
#include "CallingHelpDialog.h"
#include "BatchRenameDialog.h"
#include "SettingsDialog.h"
#include "PictureEngine.h"
#include "PreviewLoader.h"
#include "ShellOpener.h"
#include "SingleConversion.h"
#include "ToolGlobals.h"
#include "ToolSettings.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {

const char* const kSite1 = "https://www.moheng-soft.cn/";
const char* const kSite2 = "https://www.moheng-soft.com.cn/";
constexpr int kThumbnailSide = 135;  // 2025 twips

QImage startPicture() {
  QImage image(320, 200, QImage::Format_RGB32);
  QPainter p(&image);
  for (int y = 0; y < image.height(); ++y) {
    p.setPen(GradientRowColor(y));
    p.drawLine(0, y, image.width(), y);
  }
  p.setPen(QColor(0, 0, 160));
  QFont f = p.font();
  f.setPointSize(16);
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(kToolTitle));
  return image;
}

// A picture for an entry whose file is no picture or is damaged.
QIcon notAPictureIcon() {
  QImage image(PictureToolWindow::kListPreviewWidth, PictureToolWindow::kListPreviewHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QPen(QColor(200, 0, 0), 3));
  p.drawLine(18, 10, 46, 38);
  p.drawLine(46, 10, 18, 38);
  return QIcon(QPixmap::fromImage(image));
}

QIcon pendingIcon() {
  QImage image(PictureToolWindow::kListPreviewWidth, PictureToolWindow::kListPreviewHeight, QImage::Format_ARGB32);
  image.fill(QColor(230, 230, 230));
  return QIcon(QPixmap::fromImage(image));
}

QIcon fittedIcon(const QImage& image) {
  // Every icon the same size, the picture centred in it.
  QImage canvas(PictureToolWindow::kListPreviewWidth, PictureToolWindow::kListPreviewHeight, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  p.drawImage((canvas.width() - image.width()) / 2, (canvas.height() - image.height()) / 2, image);
  return QIcon(QPixmap::fromImage(canvas));
}

QLineEdit* sizeBox(QWidget* parent, const char* name, bool pixels) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(pixels ? 46 : 30);
  if (pixels) {
    box->setToolTip(QStringLiteral("直接输入数字就可以完成缩小或放大"));
  } else {
    box->setEnabled(false);
  }
  return box;
}

QScrollBar* percentScroll(QWidget* parent, const char* name) {
  auto* bar = new QScrollBar(Qt::Vertical, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 100);
  bar->setSingleStep(5);
  bar->setPageStep(1);
  bar->setValue(50);
  bar->setFixedSize(16, 40);
  return bar;
}

}  // namespace

PictureToolWindow::PictureToolWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("PictureToolWindow"));
  setWindowTitle(QString::fromUtf8(kToolTitle));
  setWindowIcon(QIcon(QPixmap::fromImage(startPicture().scaled(32, 32))));
  if (gSettingsFolder.isEmpty()) gSettingsFolder = ToolSettings::defaultFolder();
  QDir().mkpath(gSettingsFolder);  // an existing folder is no error, a failure is ignored
  ToolSettings::load();

  auto* PicKK = new QWidget(this);
  PicKK->setObjectName(QStringLiteral("PicKK"));
  setCentralWidget(PicKK);
  PicK = new QWidget(PicKK);
  PicK->setObjectName(QStringLiteral("PicK"));
  PicK->setAutoFillBackground(true);
  PicK->setPalette(QPalette(Qt::white));
  PicP = new QLabel(PicK);
  PicP->setObjectName(QStringLiteral("PicP"));
  PicP->setPixmap(QPixmap::fromImage(startPicture()));
  PicP->resize(PicP->sizeHint());
  PicP->installEventFilter(this);
  PicK->installEventFilter(this);

  auto* PicG = new QWidget(PicKK);
  PicG->setObjectName(QStringLiteral("PicG"));
  PicG->setFixedWidth(twipsToPixelsX(2520));
  auto* side = new QVBoxLayout(PicG);
  side->setContentsMargins(0, 1, 0, 0);
  side->setSpacing(0);
  const char* titles[3] = {"单幅图片转换", "图片批量处理", "设置与帮助"};
  const char* tips[3] = {"文件的尺寸修改，请点击！", "文件的批量处理，请点击！", "设置软件默认值和查看帮助，请点击！"};
  QWidget* panels[3] = {buildSingle(), buildBatch(), buildSettings()};
  PicSingle = panels[0];
  PicBAT = panels[1];
  PicSet = panels[2];
  for (int i = 0; i < 3; ++i) {
    auto* header = new QWidget(PicG);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PicN[i] = new QPushButton(QString::fromUtf8(titles[i]), header);
    PicN[i]->setObjectName(QStringLiteral("PicN%1").arg(i));
    PicN[i]->setToolTip(QString::fromUtf8(tips[i]));
    PicN[i]->setFixedHeight(twipsToPixelsY(390));
    PicN[i]->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; font-weight: bold;"
                                          " background: rgb(200, 215, 240); border: 1px solid rgb(150, 165, 200); }"));
    connect(PicN[i], &QPushButton::clicked, this, [this, i] { PicN_Click(i); });
    row->addWidget(PicN[i], 1);
    if (i < 2) {
      auto* button = new QToolButton(header);
      button->setFixedSize(PicN[i]->height(), PicN[i]->height());
      button->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_DialogOpenButton : QStyle::SP_DirOpenIcon));
      row->addWidget(button);
      if (i == 0) {
        CmdLoad = button;
        CmdLoad->setObjectName(QStringLiteral("CmdLoad"));
        CmdLoad->setToolTip(QStringLiteral("选择欲转换的一幅图片..."));
        connect(CmdLoad, &QToolButton::clicked, this, &PictureToolWindow::CmdLoad_Click);
      } else {
        CmdDir = button;
        CmdDir->setObjectName(QStringLiteral("CmdDir"));
        CmdDir->setToolTip(QStringLiteral("指定批量处理图片所在的目录..."));
        connect(CmdDir, &QToolButton::clicked, this, &PictureToolWindow::CmdDir_Click);
      }
    }
    side->addWidget(header);
    panels[i]->setParent(PicG);
    side->addWidget(panels[i], 1);
  }
  sideFiller_ = new QWidget(PicG);
  side->addWidget(sideFiller_, 1);
  // The side bar keeps its design width unless a panel's rows need more with
  // the running font; a narrower bar squeezes the size boxes under their labels.
  int sideWidth = twipsToPixelsX(2520);
  for (QWidget* panel : panels) sideWidth = std::max(sideWidth, panel->minimumSizeHint().width());
  PicG->setFixedWidth(sideWidth);

  auto* outer = new QHBoxLayout(PicKK);
  outer->setContentsMargins(0, 0, 7, 5);
  outer->setSpacing(0);
  outer->addWidget(PicK, 1);
  outer->addWidget(PicG);

  buildMenus();

  // Start: batch panel and folder button hidden, convert disabled, the
  // remembered format ticked in the menu (the output stays JPG until a
  // format is chosen in this run).
  PicBAT->hide();
  CmdDir->hide();
  setConvertEnabled(false);
  const QString last = ToolSettings::lastFormat().toUpper();
  if (last == QLatin1String("BMP")) mBmp->setChecked(true);
  if (last == QLatin1String("GIF")) mGif->setChecked(true);
  if (last == QLatin1String("PNG")) mPng->setChecked(true);

  settingsDialog_ = new SettingsDialog(this);
  batch_ = std::make_unique<BatchDialogs>(this);
  listPreviews_ = new PreviewLoader(this);
  connect(listPreviews_, &PreviewLoader::ready, this, [this](int row, const QImage& image) {
    files_.setPreview(row, image.isNull() ? FileListModel::Preview::NotPicture : FileListModel::Preview::Picture);
    QListWidgetItem* item = List1->item(row);
    if (!item) return;
    if (image.isNull()) {
      item->setIcon(notAPictureIcon());
      item->setToolTip(QStringLiteral("不是图片，或文件已损坏"));
    } else {
      item->setIcon(fittedIcon(image));
    }
  });
  connect(listPreviews_, &PreviewLoader::finished, this, &PictureToolWindow::listPreviewsShown);

  refreshSizeBoxes();
  resize(twipsToPixelsX(9990), twipsToPixelsY(7470) - 60);
  PicN_Click(0);
}

PictureToolWindow::~PictureToolWindow() = default;

QWidget* PictureToolWindow::buildSingle() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PicSingle"));
  TxtW = sizeBox(panel, "TxtW", true);
  TxtH = sizeBox(panel, "TxtH", true);
  TxtW2 = sizeBox(panel, "TxtW2", false);
  TxtH2 = sizeBox(panel, "TxtH2", false);
  VScroll1 = percentScroll(panel, "VScroll1");
  VScroll2 = percentScroll(panel, "VScroll2");
  ChkWH = new QCheckBox(QStringLiteral("@"), panel);
  ChkWH->setObjectName(QStringLiteral("ChkWH"));
  ChkWH->setToolTip(QStringLiteral("锁定宽高比"));
  ChkWH->setChecked(true);
  PicXiao = new QLabel(panel);
  PicXiao->setObjectName(QStringLiteral("PicXiao"));
  PicXiao->setFixedSize(kThumbnailSide, kThumbnailSide);
  PicXiao->setAlignment(Qt::AlignCenter);
  PicXiao->setFrameShape(QFrame::StyledPanel);
  CmdTran = new QPushButton(QStringLiteral("toJPG"), panel);
  CmdTran->setObjectName(QStringLiteral("CmdTran"));
  CmdTran->setToolTip(QStringLiteral("将选择的图片转换格式！"));
  CmdTran->setMinimumHeight(36);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(3);
  auto addRow = [&](int row, const QString& name, QLineEdit* px, QLineEdit* pc, QScrollBar* bar) {
    grid->addWidget(new QLabel(name, panel), row, 1);
    grid->addWidget(px, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("像素"), panel), row, 3);
    grid->addWidget(pc, row, 4);
    grid->addWidget(new QLabel(QStringLiteral("%"), panel), row, 5);
    grid->addWidget(bar, row, 6);
  };
  addRow(0, QStringLiteral("宽"), TxtW, TxtW2, VScroll1);
  addRow(1, QStringLiteral("高"), TxtH, TxtH2, VScroll2);
  grid->addWidget(ChkWH, 0, 0, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 8, 4, 4);
  layout->addLayout(grid);
  layout->addWidget(PicXiao, 0, Qt::AlignHCenter);
  layout->addStretch();
  layout->addWidget(CmdTran);

  auto typed = [this](SizeBoxModel::Side side, QLineEdit* box) {
    if (refreshing_) return;
    sizes_.typePixels(side, box->text());
    refreshSizeBoxes();
  };
  connect(TxtW, &QLineEdit::textEdited, this, [this, typed] { typed(SizeBoxModel::Width, TxtW); });
  connect(TxtH, &QLineEdit::textEdited, this, [this, typed] { typed(SizeBoxModel::Height, TxtH); });
  auto scrolled = [this](SizeBoxModel::Side side, int value) {
    if (refreshing_) return;
    sizes_.moveScroll(side, value);
    refreshSizeBoxes();
  };
  connect(VScroll1, &QScrollBar::valueChanged, this, [scrolled](int v) { scrolled(SizeBoxModel::Width, v); });
  connect(VScroll2, &QScrollBar::valueChanged, this, [scrolled](int v) { scrolled(SizeBoxModel::Height, v); });
  connect(ChkWH, &QCheckBox::toggled, this, [this](bool on) { sizes_.setLocked(on); });
  connect(CmdTran, &QPushButton::clicked, this, &PictureToolWindow::CmdTran_Click);
  return panel;
}

QWidget* PictureToolWindow::buildBatch() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PicBAT"));
  auto toggle = [panel](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
  };
  Op1 = toggle("Op1", QStringLiteral("勾选"), QStringLiteral("切换到勾选状态"));
  Op2 = toggle("Op2", QStringLiteral("看图"), QStringLiteral("切换到看图状态"));
  Op1->setChecked(true);
  CmdRename = new QToolButton(panel);
  CmdRename->setObjectName(QStringLiteral("CmdRename"));
  CmdRename->setText(QStringLiteral("改名"));
  CmdRename->setToolTip(QStringLiteral("批量重命名..."));
  txtlx = new QLineEdit(QStringLiteral("*.*"), panel);
  txtlx->setObjectName(QStringLiteral("txtlx"));
  txtlx->setAlignment(Qt::AlignCenter);
  txtlx->setToolTip(QStringLiteral("文件过滤条件"));
  List1 = new QListWidget(panel);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setIconSize(QSize(kListPreviewWidth, kListPreviewHeight));
  List1->setUniformItemSizes(true);
  auto button = [panel](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
  };
  Command5 = button("Command5", QStringLiteral("全否"), QStringLiteral("全部文件都不选择"));
  Command3 = button("Command3", QStringLiteral("反选"), QStringLiteral("反向选择"));
  Command6 = button("Command6", QStringLiteral("全选"), QStringLiteral("选择全部文件"));
  CmdBat = button("CmdBat", QStringLiteral("批量转换"), QStringLiteral("批量转换！"));
  CmdBat->setMinimumHeight(48);

  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(Op1);
  top->addWidget(Op2);
  top->addWidget(CmdRename);
  top->addWidget(new QLabel(QStringLiteral("过滤"), panel));
  top->addWidget(txtlx, 1);
  auto* bottom = new QGridLayout;
  bottom->setSpacing(1);
  bottom->addWidget(Command5, 0, 0);
  bottom->addWidget(Command3, 0, 1);
  bottom->addWidget(Command6, 1, 0, 1, 2);
  bottom->addWidget(CmdBat, 0, 2, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 5, 2);
  layout->setSpacing(2);
  layout->addLayout(top);
  layout->addWidget(List1, 1);
  layout->addLayout(bottom);

  connect(Op1, &QToolButton::clicked, this, [this] {
    viewMode_ = false;
    for (QPushButton* b : {Command5, Command3, Command6}) b->setEnabled(true);
  });
  connect(Op2, &QToolButton::clicked, this, [this] {
    viewMode_ = true;
    for (QPushButton* b : {Command5, Command3, Command6}) b->setEnabled(false);
  });
  connect(txtlx, &QLineEdit::textChanged, this, [this](const QString& pattern) {
    const QString folder = files_.folder().isEmpty() ? QDir::currentPath() : files_.folder();
    if (files_.fill(folder, pattern, false)) refreshList();
  });
  connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (refreshing_) return;
    const int row = List1->row(item);
    const bool on = item->checkState() == Qt::Checked;
    if (viewMode_) {
      // In view mode a click previews and leaves the tick as it was.
      if (on != files_.ticked(row)) {
        refreshing_ = true;
        item->setCheckState(files_.ticked(row) ? Qt::Checked : Qt::Unchecked);
        refreshing_ = false;
      }
      return;
    }
    files_.setTicked(row, on);
  });
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (viewMode_) previewEntry(List1->row(item));
  });
  connect(Command5, &QPushButton::clicked, this, [this] {
    files_.tickNone();
    refreshList();
  });
  connect(Command6, &QPushButton::clicked, this, [this] {
    files_.tickAll();
    refreshList();
  });
  connect(Command3, &QPushButton::clicked, this, [this] {
    files_.invertTicks();
    refreshList();
  });
  connect(CmdRename, &QToolButton::clicked, this, &PictureToolWindow::CmdRename_Click);
  connect(CmdBat, &QPushButton::clicked, this, &PictureToolWindow::CmdBat_Click);
  return panel;
}

QWidget* PictureToolWindow::buildSettings() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PicSet"));
  auto* layout = new QVBoxLayout(panel);
  auto big = [panel, layout](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setMinimumHeight(48);
    layout->addWidget(b);
    return b;
  };
  CmdSet = big("CmdSet", QStringLiteral("设置"), QStringLiteral("设置。。。"));
  CmdDiaoy = big("CmdDiaoy", QStringLiteral("调用"), QStringLiteral("程序员如何调用？"));
  CmdHLP = big("CmdHLP", QStringLiteral("帮助"), QStringLiteral("帮助"));
  layout->addStretch();
  connect(CmdSet, &QPushButton::clicked, this, &PictureToolWindow::CmdSet_Click);
  connect(CmdDiaoy, &QPushButton::clicked, this, &PictureToolWindow::CmdDiaoy_Click);
  connect(CmdHLP, &QPushButton::clicked, this, &PictureToolWindow::CmdHLP_Click);
  return panel;
}

void PictureToolWindow::buildMenus() {
  QMenu* mFile = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  mOpenFile = mFile->addAction(QStringLiteral("选择源图(&O) ..."), this, &PictureToolWindow::CmdLoad_Click);
  mOpenBat = mFile->addAction(QStringLiteral("选择批量转换目录..."), this, &PictureToolWindow::CmdDir_Click);
  mFile->addSeparator();
  mquit = mFile->addAction(QStringLiteral("退出(&Q)"), this, &QWidget::close);
  connect(mFile, &QMenu::aboutToShow, this, [this] { mOpenBat->setEnabled(PicBAT->isVisible()); });

  QMenu* msavegs = menuBar()->addMenu(QStringLiteral("保存格式(&G)"));
  auto format = [&](const QString& caption, const QString& word) {
    QAction* a = msavegs->addAction(caption, this, [this, word] { chooseFormat(word); });
    a->setCheckable(true);
    return a;
  };
  mJPG = format(QStringLiteral("JPG格式"), QStringLiteral("jpg"));
  mPng = format(QStringLiteral("PNG格式"), QStringLiteral("png"));
  mGif = format(QStringLiteral("GIF格式"), QStringLiteral("gif"));
  mBmp = format(QStringLiteral("BMP格式"), QStringLiteral("bmp"));
  mJPG->setChecked(true);

  QMenu* mMenu = menuBar()->addMenu(QStringLiteral("高级(&A)"));
  mForDY = mMenu->addAction(QStringLiteral("编程调用说明"), this, &PictureToolWindow::CmdDiaoy_Click);

  QMenu* mRunIT = menuBar()->addMenu(QStringLiteral("运行(&R)"));
  mDo = mRunIT->addAction(QStringLiteral("开始缩放(&D)！"), this, &PictureToolWindow::CmdTran_Click);
  mRunIT->addSeparator();
  mDoBAT = mRunIT->addAction(QStringLiteral("开始批量缩放！"), this, &PictureToolWindow::CmdBat_Click);
  mDoBAT->setEnabled(false);

  QMenu* mAbut = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  auto visit = [this](const char* address) {
    if (!ShellOpener::openAddress(QString::fromLatin1(address)))
      dialogs().message(QStringLiteral("调用浏览器出错"), QString::fromUtf8(kToolTitle), Dialogs::Icon::Critical,
                        Dialogs::Buttons::Ok, this);
  };
  mVisit1 = mAbut->addAction(QStringLiteral("访问我们的官网一站"), this, [=] { visit(kSite1); });
  mVisit2 = mAbut->addAction(QStringLiteral("访问我们的官网二站"), this, [=] { visit(kSite2); });
  mAbut->addSeparator();
  mAboutMe = mAbut->addAction(QStringLiteral("关于本软件"), this, &PictureToolWindow::CmdHLP_Click);
}

int PictureToolWindow::previewsPending() const { return listPreviews_->pending(); }

void PictureToolWindow::PicN_Click(int index) {
  QWidget* panels[3] = {PicSingle, PicBAT, PicSet};
  if (index == mOpenPanel) {
    for (QWidget* p : panels) p->hide();
    CmdLoad->hide();
    CmdDir->hide();
    sideFiller_->show();
    mOpenPanel = -1;
  } else {
    for (int i = 0; i < 3; ++i) panels[i]->setVisible(i == index);
    sideFiller_->hide();
    CmdLoad->setVisible(index == 0);
    CmdDir->setVisible(index == 1);
    mOpenPanel = index;
  }
  mDoBAT->setEnabled(PicBAT->isVisible() || (mOpenPanel == 1));
  layoutSideBar();
}

void PictureToolWindow::layoutSideBar() {
  for (QWidget* p : {PicSingle, PicBAT, PicSet})
    if (p->isVisible() && p->width() > 0 && p->height() > 0) PaintGradientRows(*p);
}

void PictureToolWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  CenterPreview();
  layoutSideBar();
}

void PictureToolWindow::closeEvent(QCloseEvent* event) {
  // The close box and "退出" end the whole tool, whatever dialogs are loaded.
  listPreviews_->cancel();
  event->accept();
  QApplication::quit();
}

void PictureToolWindow::refreshSizeBoxes() {
  refreshing_ = true;
  auto put = [](QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
  };
  put(TxtW, sizes_.pixels(SizeBoxModel::Width));
  put(TxtH, sizes_.pixels(SizeBoxModel::Height));
  put(TxtW2, sizes_.percent(SizeBoxModel::Width));
  put(TxtH2, sizes_.percent(SizeBoxModel::Height));
  VScroll1->setValue(sizes_.scroll(SizeBoxModel::Width));
  VScroll2->setValue(sizes_.scroll(SizeBoxModel::Height));
  refreshing_ = false;
}

void PictureToolWindow::refreshList() {
  refreshing_ = true;
  const bool rebuild = List1->count() != files_.count();
  if (rebuild) List1->clear();
  for (int row = 0; row < files_.count(); ++row) {
    QListWidgetItem* item = rebuild ? new QListWidgetItem(files_.entries()[row].name, List1) : List1->item(row);
    if (rebuild) {
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setIcon(pendingIcon());
    }
    item->setCheckState(files_.ticked(row) ? Qt::Checked : Qt::Unchecked);
  }
  refreshing_ = false;
  if (!rebuild) return;
  QStringList paths;
  for (int row = 0; row < files_.count(); ++row) paths << files_.pathOf(row);
  listPreviews_->start(paths, QSize(kListPreviewWidth, kListPreviewHeight));
}

void PictureToolWindow::refillList(const QString& folder, bool ticked) {
  if (!files_.fill(folder, txtlx->text(), ticked)) return;
  List1->clear();  // a new folder's entries always get new previews
  refreshList();
}

void PictureToolWindow::setConvertEnabled(bool on) {
  CmdTran->setEnabled(on);
  mDo->setEnabled(on);
}

void PictureToolWindow::CmdLoad_Click() {
  const QString start = mCurrentFile.isEmpty() ? files_.folder() : QFileInfo(mCurrentFile).absolutePath();
  const QString path = dialogs().openFile(QStringLiteral("打开文件"), start, QStringLiteral("所有文件 (*.*)"), this);
  if (path.isEmpty()) return;
  openPicture(path);
}

void PictureToolWindow::openPicture(const QString& path) {
  if (CmdTran->isEnabled()) CmdTran->setFocus();
  loadPreview(path);
  mCurrentFile = path;
  setConvertEnabled(true);
  // The picture's folder becomes the file list's, its files unticked.
  refillList(QFileInfo(path).absolutePath(), false);
}

void PictureToolWindow::loadPreview(const QString& path) {
  // The size comes from the header at once; the pixels of the preview and
  // the thumbnail are made on a worker thread.
  const QSize size = PictureEngine::pictureSize(path);
  if (size.isValid()) {
    gSourceWidth = size.width();
    gSourceHeight = size.height();
    sizes_.fillForPicture(gSourceWidth, gSourceHeight);
    refreshSizeBoxes();
  }
  const int generation = ++previewGeneration_;
  const auto w = ResizeGeometry::parseNumber(sizes_.pixels(SizeBoxModel::Width));
  const auto h = ResizeGeometry::parseNumber(sizes_.pixels(SizeBoxModel::Height));
  const int pw = w ? int(ResizeGeometry::roundHalfEven(*w)) : 0;
  const int ph = h ? int(ResizeGeometry::roundHalfEven(*h)) : 0;
  if (!size.isValid() || !ResizeGeometry::sideFits(pw) || !ResizeGeometry::sideFits(ph)) {
    showPreviewImage({}, path);
    return;
  }
  QPointer<PictureToolWindow> self(this);
  QThreadPool::globalInstance()->start([self, generation, path, pw, ph] {
    const ResizedPicture picture = PictureEngine::resizeToBox(path, pw, ph, false, 0);
    const QImage preview = PictureEngine::toImage(picture);
    const QImage thumb = preview.isNull() ? QImage() : PictureEngine::fitted(path, kThumbnailSide, kThumbnailSide);
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, path, preview, thumb] {
          if (!self || generation != self->previewGeneration_) return;
          self->PicXiao->setPixmap(QPixmap::fromImage(thumb));
          self->showPreviewImage(preview, path);
        },
        Qt::QueuedConnection);
  });
}

void PictureToolWindow::showPreviewImage(const QImage& image, const QString& failedPath) {
  if (image.isNull()) {
    // Three lines in the preview: empty, the notice, the path.
    QImage notice(std::max(320, PicK->width() - 20), 80, QImage::Format_RGB32);
    notice.fill(Qt::white);
    QPainter p(&notice);
    p.drawText(notice.rect(), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("\n文件不可装入\n") + QDir::toNativeSeparators(failedPath));
    p.end();
    PicP->setPixmap(QPixmap::fromImage(notice));
    PicXiao->clear();
  } else {
    PicP->setPixmap(QPixmap::fromImage(image));
  }
  PicP->resize(PicP->pixmap().size());
  CenterPreview();
  Q_EMIT previewShown();
}

void PictureToolWindow::CenterPreview() {
  const QSize frame = PicK->size(), preview = PicP->size();
  PicP->move(frame.width() > preview.width() ? (frame.width() - preview.width()) / 2 : 0,
             frame.height() > preview.height() ? (frame.height() - preview.height()) / 2 : 0);
  const bool larger = preview.width() > frame.width() || preview.height() > frame.height();
  PicP->setCursor(larger ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

bool PictureToolWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PicK && event->type() == QEvent::Resize) CenterPreview();
  if (watched != PicP) return QMainWindow::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      panning_ = true;
      panFrom_ = mouse->position().toPoint();
      if (PicP->cursor().shape() == Qt::OpenHandCursor) PicP->setCursor(Qt::ClosedHandCursor);
      return true;
    case QEvent::MouseMove: {
      if (!panning_) break;
      // The grabbed point stays under the pointer; a direction in which the
      // preview fits its frame does not move.
      QPoint pos = PicP->pos();
      const QPoint delta = mouse->position().toPoint() - panFrom_;
      if (PicP->width() > PicK->width())
        pos.setX(std::clamp(pos.x() + delta.x(), PicK->width() - PicP->width(), 0));
      if (PicP->height() > PicK->height())
        pos.setY(std::clamp(pos.y() + delta.y(), PicK->height() - PicP->height(), 0));
      PicP->move(pos);
      return true;
    }
    case QEvent::MouseButtonRelease:
      panning_ = false;
      if (PicP->cursor().shape() == Qt::ClosedHandCursor) PicP->setCursor(Qt::OpenHandCursor);
      return true;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void PictureToolWindow::previewEntry(int row) {
  if (row < 0 || row >= files_.count()) return;
  const QString path = files_.pathOf(row);
  mCurrentFile = path;
  // A file the list already knows is no picture is not offered for converting.
  setConvertEnabled(files_.preview(row) != FileListModel::Preview::NotPicture);
  loadPreview(path);
}

void PictureToolWindow::CmdDir_Click() {
  const QString folder = dialogs().folder(QString(), files_.folder(), this);
  if (folder.isEmpty()) return;
  showFolder(folder);
}

void PictureToolWindow::showFolder(const QString& folder) { refillList(folder, true); }

void PictureToolWindow::CmdTran_Click() {
  if (mCurrentFile.isEmpty() || !CmdTran->isEnabled()) return;
  const SingleConversion::Result result = SingleConversion::convert(mCurrentFile, sizes_.boxes());
  if (!result.converted) {
    // Nothing was written: the picture could not be read or saved.
    if (!result.failureShown)
      dialogs().message(result.failure, QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok, this);
    return;
  }
  QImage saved(result.outputPath);
  if (!saved.isNull()) {
    PicP->setPixmap(QPixmap::fromImage(saved));
    PicP->resize(saved.size());
  }
  if (dialogs().message(result.resultText + QStringLiteral("\r\n\r\n是否就打开它吗？"),
                        QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                        this) == Dialogs::Answer::Yes)
    ShellOpener::open(result.outputPath);
}

void PictureToolWindow::CmdBat_Click() {
  QList<BatchEntry> entries = files_.entries();
  const QString folder = files_.folder().isEmpty() ? QDir::currentPath() : files_.folder();
  if (entries.isEmpty()) {
    dialogs().message(QStringLiteral("这个目录下没有可转换的文件\r\n\r\n") + folder, QString::fromUtf8(kToolFileTitle),
                      Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    CmdDir_Click();
    return;
  }
  batch_->start(folder, entries);
}

void PictureToolWindow::CmdRename_Click() {
  BatchRenameDialog dialog(this);
  renameDialog_ = &dialog;
  dialog.lblGS->setText(QString::number(files_.tickedCount()));
  dialog.setFiles(files_.folder(), files_.entries());
  dialog.exec();
  renameDialog_ = nullptr;
}

void PictureToolWindow::CmdSet_Click() { settingsDialog_->exec(); }

void PictureToolWindow::CmdDiaoy_Click() {
  if (!callingHelpDialog_) callingHelpDialog_ = new CallingHelpDialog(this);
  callingHelpDialog_->show();
  callingHelpDialog_->raise();
}

QString PictureToolWindow::helpText() {
  return QStringList{
      QStringLiteral("这是一款将照片(图片)文件的宽和高进行指定缩小或放大的免费工具"),
      QStringLiteral("缩小时还可以有效减低文件占用的磁盘空间。"),
      QString(),
      QStringLiteral("她可以帮助您："),
      QStringLiteral("1.缩小或者放大图片的宽或高；"),
      QStringLiteral("2.转换照片(图片)格式为jpg等4种格式"),
      QStringLiteral("3.通过指定宽和高，实现照片(图片)的变形；"),
      QStringLiteral("4.减小图片的体积；"),
      QStringLiteral("5.任意文件批量重命名。"),
      QString(),
      QStringLiteral("使用方法："),
      QStringLiteral("1.将图片文件拖拉到本软件上松开即可(默认尺寸减半)；"),
      QStringLiteral("2.将图片所在目录拖拉到本软件上进行批量转换；"),
      QStringLiteral("3.双击软件，在本界面直接指定尺寸；"),
      QStringLiteral("4.程序员使用代码调用。"),
  }.join(QStringLiteral("\r\n"));
}

void PictureToolWindow::CmdHLP_Click() {
  dialogs().message(helpText(), QStringLiteral("墨衡系列软件 - 图形缩放工具"), Dialogs::Icon::Information,
                    Dialogs::Buttons::Ok, this);
}

void PictureToolWindow::chooseFormat(const QString& word) {
  CmdTran->setText(QStringLiteral("to") + word.toUpper());
  gOutputFormat = word.toLower();
  const QList<QAction*> items{mJPG, mPng, mGif, mBmp};
  const QStringList words{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("bmp")};
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(words[i] == gOutputFormat);
  ToolSettings::saveLastFormat(gOutputFormat);
  dialogs().message(QStringLiteral("已将转换格式设置为：") + gOutputFormat, QString::fromUtf8(kToolTitle),
                    Dialogs::Icon::Information, Dialogs::Buttons::Ok, this);
}

}  // namespace mh::snapscale
