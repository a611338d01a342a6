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
#include "ToolTitles.h"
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

PictureToolWindow::PictureToolWindow(const QString& settingsFolder, QWidget* parent)
    : QMainWindow(parent), settingsFile_(settingsFolder) {
  setObjectName(QStringLiteral("PictureToolWindow"));
  setWindowTitle(QString::fromUtf8(kToolTitle));
  setWindowIcon(QIcon(QPixmap::fromImage(startPicture().scaled(32, 32))));
  QDir().mkpath(settingsFile_.folder());  // an existing folder is no error, a failure is ignored
  settings_ = settingsFile_.load();

  auto* contentGroup = new QWidget(this);
  contentGroup->setObjectName(QStringLiteral("contentGroup"));
  setCentralWidget(contentGroup);
  previewGroup = new QWidget(contentGroup);
  previewGroup->setObjectName(QStringLiteral("previewGroup"));
  previewGroup->setAutoFillBackground(true);
  previewGroup->setPalette(QPalette(Qt::white));
  previewPicture = new QLabel(previewGroup);
  previewPicture->setObjectName(QStringLiteral("previewPicture"));
  previewPicture->setPixmap(QPixmap::fromImage(startPicture()));
  previewPicture->resize(previewPicture->sizeHint());
  previewPicture->installEventFilter(this);
  previewGroup->installEventFilter(this);

  auto* sideBarGroup = new QWidget(contentGroup);
  sideBarGroup->setObjectName(QStringLiteral("sideBarGroup"));
  sideBarGroup->setFixedWidth(twipsToPixelsX(2520));
  auto* side = new QVBoxLayout(sideBarGroup);
  side->setContentsMargins(0, 1, 0, 0);
  side->setSpacing(0);
  const char* titles[3] = {"单幅图片转换", "图片批量处理", "设置与帮助"};
  const char* tips[3] = {"文件的尺寸修改，请点击！", "文件的批量处理，请点击！", "设置软件默认值和查看帮助，请点击！"};
  QWidget* panels[3] = {buildSingle(), buildBatch(), buildSettings()};
  singlePictureGroup = panels[0];
  batchGroup = panels[1];
  settingsGroup = panels[2];
  for (int i = 0; i < 3; ++i) {
    auto* header = new QWidget(sideBarGroup);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    panelHeaderButtons[i] = new QPushButton(QString::fromUtf8(titles[i]), header);
    panelHeaderButtons[i]->setObjectName(QStringLiteral("panelHeaderButton%1").arg(i));
    panelHeaderButtons[i]->setToolTip(QString::fromUtf8(tips[i]));
    panelHeaderButtons[i]->setFixedHeight(twipsToPixelsY(390));
    panelHeaderButtons[i]->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; font-weight: bold;"
                                          " background: rgb(200, 215, 240); border: 1px solid rgb(150, 165, 200); }"));
    connect(panelHeaderButtons[i], &QPushButton::clicked, this, [this, i] { togglePanel(i); });
    row->addWidget(panelHeaderButtons[i], 1);
    if (i < 2) {
      auto* button = new QToolButton(header);
      button->setFixedSize(panelHeaderButtons[i]->height(), panelHeaderButtons[i]->height());
      button->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_DialogOpenButton : QStyle::SP_DirOpenIcon));
      row->addWidget(button);
      if (i == 0) {
        openPictureButton = button;
        openPictureButton->setObjectName(QStringLiteral("openPictureButton"));
        openPictureButton->setToolTip(QStringLiteral("选择欲转换的一幅图片..."));
        connect(openPictureButton, &QToolButton::clicked, this, &PictureToolWindow::choosePicture);
      } else {
        chooseFolderButton = button;
        chooseFolderButton->setObjectName(QStringLiteral("chooseFolderButton"));
        chooseFolderButton->setToolTip(QStringLiteral("指定批量处理图片所在的目录..."));
        connect(chooseFolderButton, &QToolButton::clicked, this, &PictureToolWindow::chooseFolder);
      }
    }
    side->addWidget(header);
    panels[i]->setParent(sideBarGroup);
    side->addWidget(panels[i], 1);
  }
  sideFiller_ = new QWidget(sideBarGroup);
  side->addWidget(sideFiller_, 1);
  // The side bar keeps its design width unless a panel's rows need more with
  // the running font; a narrower bar squeezes the size boxes under their labels.
  int sideWidth = twipsToPixelsX(2520);
  for (QWidget* panel : panels) sideWidth = std::max(sideWidth, panel->minimumSizeHint().width());
  sideBarGroup->setFixedWidth(sideWidth);

  auto* outer = new QHBoxLayout(contentGroup);
  outer->setContentsMargins(0, 0, 7, 5);
  outer->setSpacing(0);
  outer->addWidget(previewGroup, 1);
  outer->addWidget(sideBarGroup);

  buildMenus();

  // Start: batch panel and folder button hidden, convert disabled, the
  // remembered format ticked in the menu (the output stays JPG until a
  // format is chosen in this run).
  batchGroup->hide();
  chooseFolderButton->hide();
  setConvertEnabled(false);
  const QString last = settingsFile_.lastFormat().toUpper();
  if (last == QLatin1String("BMP")) bmpFormatAction->setChecked(true);
  if (last == QLatin1String("GIF")) gifFormatAction->setChecked(true);
  if (last == QLatin1String("PNG")) pngFormatAction->setChecked(true);

  settingsDialog_ = new SettingsDialog(settings_, settingsFile_, this);
  batch_ = std::make_unique<BatchDialogs>(this);
  listPreviews_ = new PreviewLoader(this);
  connect(listPreviews_, &PreviewLoader::ready, this, [this](int row, const QImage& image) {
    files_.setPreview(row, image.isNull() ? FileListModel::Preview::NotPicture : FileListModel::Preview::Picture);
    QListWidgetItem* item = fileList->item(row);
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
  togglePanel(0);
}

PictureToolWindow::~PictureToolWindow() = default;

QWidget* PictureToolWindow::buildSingle() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("singlePictureGroup"));
  widthEdit = sizeBox(panel, "widthEdit", true);
  heightEdit = sizeBox(panel, "heightEdit", true);
  widthPercentEdit = sizeBox(panel, "widthPercentEdit", false);
  heightPercentEdit = sizeBox(panel, "heightPercentEdit", false);
  widthPercentScrollBar = percentScroll(panel, "widthPercentScrollBar");
  heightPercentScrollBar = percentScroll(panel, "heightPercentScrollBar");
  keepRatioCheckBox = new QCheckBox(QStringLiteral("@"), panel);
  keepRatioCheckBox->setObjectName(QStringLiteral("keepRatioCheckBox"));
  keepRatioCheckBox->setToolTip(QStringLiteral("锁定宽高比"));
  keepRatioCheckBox->setChecked(true);
  thumbnailPicture = new QLabel(panel);
  thumbnailPicture->setObjectName(QStringLiteral("thumbnailPicture"));
  thumbnailPicture->setFixedSize(kThumbnailSide, kThumbnailSide);
  thumbnailPicture->setAlignment(Qt::AlignCenter);
  thumbnailPicture->setFrameShape(QFrame::StyledPanel);
  convertButton = new QPushButton(QStringLiteral("toJPG"), panel);
  convertButton->setObjectName(QStringLiteral("convertButton"));
  convertButton->setToolTip(QStringLiteral("将选择的图片转换格式！"));
  convertButton->setMinimumHeight(36);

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
  addRow(0, QStringLiteral("宽"), widthEdit, widthPercentEdit, widthPercentScrollBar);
  addRow(1, QStringLiteral("高"), heightEdit, heightPercentEdit, heightPercentScrollBar);
  grid->addWidget(keepRatioCheckBox, 0, 0, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 8, 4, 4);
  layout->addLayout(grid);
  layout->addWidget(thumbnailPicture, 0, Qt::AlignHCenter);
  layout->addStretch();
  layout->addWidget(convertButton);

  auto typed = [this](SizeBoxModel::Side side, QLineEdit* box) {
    if (refreshing_) return;
    sizes_.typePixels(side, box->text());
    refreshSizeBoxes();
  };
  connect(widthEdit, &QLineEdit::textEdited, this, [this, typed] { typed(SizeBoxModel::Width, widthEdit); });
  connect(heightEdit, &QLineEdit::textEdited, this, [this, typed] { typed(SizeBoxModel::Height, heightEdit); });
  auto scrolled = [this](SizeBoxModel::Side side, int value) {
    if (refreshing_) return;
    sizes_.moveScroll(side, value);
    refreshSizeBoxes();
  };
  connect(widthPercentScrollBar, &QScrollBar::valueChanged, this, [scrolled](int v) { scrolled(SizeBoxModel::Width, v); });
  connect(heightPercentScrollBar, &QScrollBar::valueChanged, this, [scrolled](int v) { scrolled(SizeBoxModel::Height, v); });
  connect(keepRatioCheckBox, &QCheckBox::toggled, this, [this](bool on) { sizes_.setLocked(on); });
  connect(convertButton, &QPushButton::clicked, this, &PictureToolWindow::convertPicture);
  return panel;
}

QWidget* PictureToolWindow::buildBatch() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("batchGroup"));
  auto toggle = [panel](const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
  };
  tickModeButton = toggle("tickModeButton", QStringLiteral("勾选"), QStringLiteral("切换到勾选状态"));
  viewModeButton = toggle("viewModeButton", QStringLiteral("看图"), QStringLiteral("切换到看图状态"));
  tickModeButton->setChecked(true);
  renameButton = new QToolButton(panel);
  renameButton->setObjectName(QStringLiteral("renameButton"));
  renameButton->setText(QStringLiteral("改名"));
  renameButton->setToolTip(QStringLiteral("批量重命名..."));
  filterEdit = new QLineEdit(QStringLiteral("*.*"), panel);
  filterEdit->setObjectName(QStringLiteral("filterEdit"));
  filterEdit->setAlignment(Qt::AlignCenter);
  filterEdit->setToolTip(QStringLiteral("文件过滤条件"));
  fileList = new QListWidget(panel);
  fileList->setObjectName(QStringLiteral("fileList"));
  fileList->setIconSize(QSize(kListPreviewWidth, kListPreviewHeight));
  fileList->setUniformItemSizes(true);
  auto button = [panel](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
  };
  tickNoneButton = button("tickNoneButton", QStringLiteral("全否"), QStringLiteral("全部文件都不选择"));
  invertTicksButton = button("invertTicksButton", QStringLiteral("反选"), QStringLiteral("反向选择"));
  tickAllButton = button("tickAllButton", QStringLiteral("全选"), QStringLiteral("选择全部文件"));
  batchButton = button("batchButton", QStringLiteral("批量转换"), QStringLiteral("批量转换！"));
  batchButton->setMinimumHeight(48);

  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  top->addWidget(tickModeButton);
  top->addWidget(viewModeButton);
  top->addWidget(renameButton);
  top->addWidget(new QLabel(QStringLiteral("过滤"), panel));
  top->addWidget(filterEdit, 1);
  auto* bottom = new QGridLayout;
  bottom->setSpacing(1);
  bottom->addWidget(tickNoneButton, 0, 0);
  bottom->addWidget(invertTicksButton, 0, 1);
  bottom->addWidget(tickAllButton, 1, 0, 1, 2);
  bottom->addWidget(batchButton, 0, 2, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 5, 2);
  layout->setSpacing(2);
  layout->addLayout(top);
  layout->addWidget(fileList, 1);
  layout->addLayout(bottom);

  connect(tickModeButton, &QToolButton::clicked, this, [this] {
    viewMode_ = false;
    for (QPushButton* b : {tickNoneButton, invertTicksButton, tickAllButton}) b->setEnabled(true);
  });
  connect(viewModeButton, &QToolButton::clicked, this, [this] {
    viewMode_ = true;
    for (QPushButton* b : {tickNoneButton, invertTicksButton, tickAllButton}) b->setEnabled(false);
  });
  connect(filterEdit, &QLineEdit::textChanged, this, [this](const QString& pattern) {
    const QString folder = files_.folder().isEmpty() ? QDir::currentPath() : files_.folder();
    if (files_.fill(folder, pattern, false)) refreshList();
  });
  connect(fileList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (refreshing_) return;
    const int row = fileList->row(item);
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
  connect(fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (viewMode_) previewEntry(fileList->row(item));
  });
  connect(tickNoneButton, &QPushButton::clicked, this, [this] {
    files_.tickNone();
    refreshList();
  });
  connect(tickAllButton, &QPushButton::clicked, this, [this] {
    files_.tickAll();
    refreshList();
  });
  connect(invertTicksButton, &QPushButton::clicked, this, [this] {
    files_.invertTicks();
    refreshList();
  });
  connect(renameButton, &QToolButton::clicked, this, &PictureToolWindow::openRenameDialog);
  connect(batchButton, &QPushButton::clicked, this, &PictureToolWindow::startBatch);
  return panel;
}

QWidget* PictureToolWindow::buildSettings() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("settingsGroup"));
  auto* layout = new QVBoxLayout(panel);
  auto big = [panel, layout](const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setMinimumHeight(48);
    layout->addWidget(b);
    return b;
  };
  settingsButton = big("settingsButton", QStringLiteral("设置"), QStringLiteral("设置。。。"));
  callingHelpButton = big("callingHelpButton", QStringLiteral("调用"), QStringLiteral("程序员如何调用？"));
  helpButton = big("helpButton", QStringLiteral("帮助"), QStringLiteral("帮助"));
  layout->addStretch();
  connect(settingsButton, &QPushButton::clicked, this, &PictureToolWindow::openSettings);
  connect(callingHelpButton, &QPushButton::clicked, this, &PictureToolWindow::showCallingHelp);
  connect(helpButton, &QPushButton::clicked, this, &PictureToolWindow::showHelp);
  return panel;
}

void PictureToolWindow::buildMenus() {
  QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  openPictureAction = fileMenu->addAction(QStringLiteral("选择源图(&O) ..."), this, &PictureToolWindow::choosePicture);
  openFolderAction = fileMenu->addAction(QStringLiteral("选择批量转换目录..."), this, &PictureToolWindow::chooseFolder);
  fileMenu->addSeparator();
  quitAction = fileMenu->addAction(QStringLiteral("退出(&Q)"), this, &QWidget::close);
  connect(fileMenu, &QMenu::aboutToShow, this, [this] { openFolderAction->setEnabled(batchGroup->isVisible()); });

  QMenu* formatMenu = menuBar()->addMenu(QStringLiteral("保存格式(&G)"));
  auto format = [&](const QString& caption, const QString& word) {
    QAction* a = formatMenu->addAction(caption, this, [this, word] { chooseFormat(word); });
    a->setCheckable(true);
    return a;
  };
  jpgFormatAction = format(QStringLiteral("JPG格式"), QStringLiteral("jpg"));
  pngFormatAction = format(QStringLiteral("PNG格式"), QStringLiteral("png"));
  gifFormatAction = format(QStringLiteral("GIF格式"), QStringLiteral("gif"));
  bmpFormatAction = format(QStringLiteral("BMP格式"), QStringLiteral("bmp"));
  jpgFormatAction->setChecked(true);

  QMenu* advancedMenu = menuBar()->addMenu(QStringLiteral("高级(&A)"));
  callingHelpAction = advancedMenu->addAction(QStringLiteral("编程调用说明"), this, &PictureToolWindow::showCallingHelp);

  QMenu* runMenu = menuBar()->addMenu(QStringLiteral("运行(&R)"));
  convertAction = runMenu->addAction(QStringLiteral("开始缩放(&D)！"), this, &PictureToolWindow::convertPicture);
  runMenu->addSeparator();
  batchAction = runMenu->addAction(QStringLiteral("开始批量缩放！"), this, &PictureToolWindow::startBatch);
  batchAction->setEnabled(false);

  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  auto visit = [this](const char* address) {
    if (!ShellOpener::openAddress(QString::fromLatin1(address)))
      dialogs().message(QStringLiteral("调用浏览器出错"), QString::fromUtf8(kToolTitle), Dialogs::Icon::Critical,
                        Dialogs::Buttons::Ok, this);
  };
  visitSite1Action = helpMenu->addAction(QStringLiteral("访问我们的官网一站"), this, [=] { visit(kSite1); });
  visitSite2Action = helpMenu->addAction(QStringLiteral("访问我们的官网二站"), this, [=] { visit(kSite2); });
  helpMenu->addSeparator();
  aboutAction = helpMenu->addAction(QStringLiteral("关于本软件"), this, &PictureToolWindow::showHelp);
}

int PictureToolWindow::previewsPending() const { return listPreviews_->pending(); }

void PictureToolWindow::togglePanel(int index) {
  QWidget* panels[3] = {singlePictureGroup, batchGroup, settingsGroup};
  if (index == openPanel_) {
    for (QWidget* p : panels) p->hide();
    openPictureButton->hide();
    chooseFolderButton->hide();
    sideFiller_->show();
    openPanel_ = -1;
  } else {
    for (int i = 0; i < 3; ++i) panels[i]->setVisible(i == index);
    sideFiller_->hide();
    openPictureButton->setVisible(index == 0);
    chooseFolderButton->setVisible(index == 1);
    openPanel_ = index;
  }
  batchAction->setEnabled(batchGroup->isVisible() || (openPanel_ == 1));
  layoutSideBar();
}

void PictureToolWindow::layoutSideBar() {
  for (QWidget* p : {singlePictureGroup, batchGroup, settingsGroup})
    if (p->isVisible() && p->width() > 0 && p->height() > 0) PaintGradientRows(*p);
}

void PictureToolWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  centerPreview();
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
  put(widthEdit, sizes_.pixels(SizeBoxModel::Width));
  put(heightEdit, sizes_.pixels(SizeBoxModel::Height));
  put(widthPercentEdit, sizes_.percent(SizeBoxModel::Width));
  put(heightPercentEdit, sizes_.percent(SizeBoxModel::Height));
  widthPercentScrollBar->setValue(sizes_.scroll(SizeBoxModel::Width));
  heightPercentScrollBar->setValue(sizes_.scroll(SizeBoxModel::Height));
  refreshing_ = false;
}

void PictureToolWindow::refreshList() {
  refreshing_ = true;
  const bool rebuild = fileList->count() != files_.count();
  if (rebuild) fileList->clear();
  for (int row = 0; row < files_.count(); ++row) {
    QListWidgetItem* item = rebuild ? new QListWidgetItem(files_.entries()[row].name, fileList) : fileList->item(row);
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
  if (!files_.fill(folder, filterEdit->text(), ticked)) return;
  fileList->clear();  // a new folder's entries always get new previews
  refreshList();
}

void PictureToolWindow::setConvertEnabled(bool on) {
  convertButton->setEnabled(on);
  convertAction->setEnabled(on);
}

void PictureToolWindow::choosePicture() {
  const QString start = currentFile_.isEmpty() ? files_.folder() : QFileInfo(currentFile_).absolutePath();
  const QString path = dialogs().openFile(QStringLiteral("打开文件"), start, QStringLiteral("所有文件 (*.*)"), this);
  if (path.isEmpty()) return;
  openPicture(path);
}

void PictureToolWindow::openPicture(const QString& path) {
  if (convertButton->isEnabled()) convertButton->setFocus();
  loadPreview(path);
  currentFile_ = path;
  setConvertEnabled(true);
  // The picture's folder becomes the file list's, its files unticked.
  refillList(QFileInfo(path).absolutePath(), false);
}

void PictureToolWindow::loadPreview(const QString& path) {
  // The size comes from the header at once; the pixels of the preview and
  // the thumbnail are made on a worker thread.
  const QSize size = PictureEngine::pictureSize(path);
  if (size.isValid()) {
    sourceSize_ = size;
    sizes_.fillForPicture(size.width(), size.height());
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
          self->thumbnailPicture->setPixmap(QPixmap::fromImage(thumb));
          self->showPreviewImage(preview, path);
        },
        Qt::QueuedConnection);
  });
}

void PictureToolWindow::showPreviewImage(const QImage& image, const QString& failedPath) {
  if (image.isNull()) {
    // Three lines in the preview: empty, the notice, the path.
    QImage notice(std::max(320, previewGroup->width() - 20), 80, QImage::Format_RGB32);
    notice.fill(Qt::white);
    QPainter p(&notice);
    p.drawText(notice.rect(), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("\n文件不可装入\n") + QDir::toNativeSeparators(failedPath));
    p.end();
    previewPicture->setPixmap(QPixmap::fromImage(notice));
    thumbnailPicture->clear();
  } else {
    previewPicture->setPixmap(QPixmap::fromImage(image));
  }
  previewPicture->resize(previewPicture->pixmap().size());
  centerPreview();
  Q_EMIT previewShown();
}

void PictureToolWindow::centerPreview() {
  const QSize frame = previewGroup->size(), preview = previewPicture->size();
  previewPicture->move(frame.width() > preview.width() ? (frame.width() - preview.width()) / 2 : 0,
             frame.height() > preview.height() ? (frame.height() - preview.height()) / 2 : 0);
  const bool larger = preview.width() > frame.width() || preview.height() > frame.height();
  previewPicture->setCursor(larger ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

bool PictureToolWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == previewGroup && event->type() == QEvent::Resize) centerPreview();
  if (watched != previewPicture) return QMainWindow::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      panning_ = true;
      panFrom_ = mouse->position().toPoint();
      if (previewPicture->cursor().shape() == Qt::OpenHandCursor) previewPicture->setCursor(Qt::ClosedHandCursor);
      return true;
    case QEvent::MouseMove: {
      if (!panning_) break;
      // The grabbed point stays under the pointer; a direction in which the
      // preview fits its frame does not move.
      QPoint pos = previewPicture->pos();
      const QPoint delta = mouse->position().toPoint() - panFrom_;
      if (previewPicture->width() > previewGroup->width())
        pos.setX(std::clamp(pos.x() + delta.x(), previewGroup->width() - previewPicture->width(), 0));
      if (previewPicture->height() > previewGroup->height())
        pos.setY(std::clamp(pos.y() + delta.y(), previewGroup->height() - previewPicture->height(), 0));
      previewPicture->move(pos);
      return true;
    }
    case QEvent::MouseButtonRelease:
      panning_ = false;
      if (previewPicture->cursor().shape() == Qt::ClosedHandCursor) previewPicture->setCursor(Qt::OpenHandCursor);
      return true;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void PictureToolWindow::previewEntry(int row) {
  if (row < 0 || row >= files_.count()) return;
  const QString path = files_.pathOf(row);
  currentFile_ = path;
  // A file the list already knows is no picture is not offered for converting.
  setConvertEnabled(files_.preview(row) != FileListModel::Preview::NotPicture);
  loadPreview(path);
}

void PictureToolWindow::chooseFolder() {
  const QString folder = dialogs().folder(QString(), files_.folder(), this);
  if (folder.isEmpty()) return;
  showFolder(folder);
}

void PictureToolWindow::showFolder(const QString& folder) { refillList(folder, true); }

void PictureToolWindow::convertPicture() {
  if (currentFile_.isEmpty() || !convertButton->isEnabled()) return;
  const SingleConversion::Result result = SingleConversion::convert(currentFile_, sizes_.boxes(), settings_, sourceSize_);
  if (!result.converted) {
    // Nothing was written: the picture could not be read or saved.
    if (!result.failureShown)
      dialogs().message(result.failure, QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok, this);
    return;
  }
  QImage saved(result.outputPath);
  if (!saved.isNull()) {
    previewPicture->setPixmap(QPixmap::fromImage(saved));
    previewPicture->resize(saved.size());
  }
  if (dialogs().message(result.resultText + QStringLiteral("\r\n\r\n是否就打开它吗？"),
                        QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                        this) == Dialogs::Answer::Yes)
    ShellOpener::open(result.outputPath);
}

void PictureToolWindow::startBatch() {
  QList<BatchEntry> entries = files_.entries();
  const QString folder = files_.folder().isEmpty() ? QDir::currentPath() : files_.folder();
  if (entries.isEmpty()) {
    dialogs().message(QStringLiteral("这个目录下没有可转换的文件\r\n\r\n") + folder, QString::fromUtf8(kToolFileTitle),
                      Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    chooseFolder();
    return;
  }
  batch_->start(folder, entries, settings_);
}

void PictureToolWindow::openRenameDialog() {
  BatchRenameDialog dialog(this);
  renameDialog_ = &dialog;
  dialog.tickedCountLabel->setText(QString::number(files_.tickedCount()));
  dialog.setFiles(files_.folder(), files_.entries());
  dialog.exec();
  renameDialog_ = nullptr;
}

void PictureToolWindow::openSettings() { settingsDialog_->exec(); }

void PictureToolWindow::showCallingHelp() {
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

void PictureToolWindow::showHelp() {
  dialogs().message(helpText(), QStringLiteral("墨衡系列软件 - 图形缩放工具"), Dialogs::Icon::Information,
                    Dialogs::Buttons::Ok, this);
}

void PictureToolWindow::chooseFormat(const QString& word) {
  convertButton->setText(QStringLiteral("to") + word.toUpper());
  if (const auto format = formatOfWord(word)) settings_.format = *format;
  const QString chosen = formatWord(settings_.format);
  const QList<QAction*> items{jpgFormatAction, pngFormatAction, gifFormatAction, bmpFormatAction};
  const QStringList words{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("bmp")};
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(words[i] == chosen);
  settingsFile_.saveLastFormat(chosen);
  dialogs().message(QStringLiteral("已将转换格式设置为：") + chosen, QString::fromUtf8(kToolTitle),
                    Dialogs::Icon::Information, Dialogs::Buttons::Ok, this);
}

}  // namespace mh::snapscale
