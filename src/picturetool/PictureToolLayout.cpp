// The window's panels, side bar and menus, built once by the constructor.
#include "PictureToolWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ShellOpener.h"
#include "ToolTitles.h"
#include "common/Gradients.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {

// Pages opened by the help menu's two site commands; each one is handed to the shell exactly as
// written.
const char* const kSite1 = "https://www.moheng-soft.cn/";
const char* const kSite2 = "https://www.moheng-soft.com.cn/";

// Makes one size box, and pixels picks its kind. A pixel box is wider, can be typed into and has a
// tip. A percent box is narrower and disabled, so the user cannot type into it; the scroll bar
// beside it is how the percentage is changed.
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

// A short vertical scroll bar for one side's percentage, from 0 to 100 and starting at 50. An
// arrow moves it 5 at a time but a click in the trough moves it by 1, so from 50 an arrow click
// gives 55 or 45 and a trough click gives 51 or 49.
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

// Builds the single-picture panel and wires its size controls to sizes_. Each change the user
// makes goes into the model first, and refreshSizeBoxes then writes every box back from the model.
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
  // The model hears about this box only through the toggled connection below, so checking it here
  // does not set the model's lock state at start.
  keepRatioCheckBox->setChecked(true);
  thumbnailPicture = new QLabel(panel);
  thumbnailPicture->setObjectName(QStringLiteral("thumbnailPicture"));
  // The label gets a fixed square size before its contents rectangle is read below, so the stripe
  // pixmap is made at the label's final inner size.
  thumbnailPicture->setFixedSize(kThumbnailSide, kThumbnailSide);
  thumbnailPicture->setAlignment(Qt::AlignCenter);
  thumbnailPicture->setFrameShape(QFrame::StyledPanel);
  {
    // Until the first picture is drawn over it, the thumbnail shows the
    // striped gradient.
    QPixmap stripes(thumbnailPicture->contentsRect().size());
    QPainter painter(&stripes);
    PaintGradientRows(painter, stripes.size());
    // The painter has to end before the label takes the pixmap, so that the pixmap is no longer
    // held by an active painter when it is used.
    painter.end();
    thumbnailPicture->setPixmap(stripes);
  }
  convertButton = new QPushButton(QStringLiteral("toJPG"), panel);
  convertButton->setObjectName(QStringLiteral("convertButton"));
  convertButton->setToolTip(QStringLiteral("将选择的图片转换格式！"));
  convertButton->setMinimumHeight(36);

  // Column 0 holds the lock box across both rows. Columns 1 to 6 of each row hold the side's name,
  // its pixel box, the pixel unit, its percent box, the percent sign and its scroll bar.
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
  // The stretch keeps the convert button at the bottom of the panel however tall the panel grows.
  layout->addStretch();
  layout->addWidget(convertButton);

  // refreshing_ is checked first so that the signals fired while the window writes the boxes back
  // do not reach the model a second time. textEdited fires only when the user types, but
  // valueChanged below also fires when a scroll bar's value is set from code.
  auto typed = [this](SizeBoxModel::Side side, QLineEdit* box) {
    if (refreshing_) return;
    sizes_.typePixels(side, box->text());
    refreshSizeBoxes();
  };
  connect(widthEdit, &QLineEdit::textEdited, this, [this, typed] { typed(SizeBoxModel::Width, widthEdit); });
  connect(heightEdit, &QLineEdit::textEdited, this, [this, typed] { typed(SizeBoxModel::Height, heightEdit); });
  // A scroll bar's new value goes to the model for that side, and all the boxes are then refreshed
  // from the model.
  auto scrolled = [this](SizeBoxModel::Side side, int value) {
    if (refreshing_) return;
    sizes_.moveScroll(side, value);
    refreshSizeBoxes();
  };
  connect(widthPercentScrollBar, &QScrollBar::valueChanged, this, [scrolled](int v) { scrolled(SizeBoxModel::Width, v); });
  connect(heightPercentScrollBar, &QScrollBar::valueChanged, this, [scrolled](int v) { scrolled(SizeBoxModel::Height, v); });
  // Only the model's lock changes here; the boxes are not rewritten until the next edit or scroll.
  connect(keepRatioCheckBox, &QCheckBox::toggled, this, [this](bool on) { sizes_.setLocked(on); });
  connect(convertButton, &QPushButton::clicked, this, &PictureToolWindow::convertPicture);
  return panel;
}

// Builds the batch panel. The top row holds the mode toggles, rename and the filter, the file list
// sits in the middle, and the tick buttons and the batch button are at the bottom. Ticks are kept
// in files_, and the list's check boxes are made to follow the model.
QWidget* PictureToolWindow::buildBatch() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("batchGroup"));
  // The buttons are checkable and auto-exclusive within the same parent, so the tick and view
  // buttons act as a pair with exactly one of them down.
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
  // The filter starts at the pattern that matches every file name.
  filterEdit = new QLineEdit(QStringLiteral("*.*"), panel);
  filterEdit->setObjectName(QStringLiteral("filterEdit"));
  filterEdit->setAlignment(Qt::AlignCenter);
  filterEdit->setToolTip(QStringLiteral("文件过滤条件"));
  fileList = new QListWidget(panel);
  fileList->setObjectName(QStringLiteral("fileList"));
  // Uniform item sizes let the list skip measuring each row, which keeps large folders quick to
  // show.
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
  // The none and invert buttons sit side by side, the all button spans both columns under them,
  // and the batch button fills both rows of the third column.
  bottom->addWidget(tickAllButton, 1, 0, 1, 2);
  bottom->addWidget(batchButton, 0, 2, 2, 1);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 5, 2);
  layout->setSpacing(2);
  layout->addLayout(top);
  layout->addWidget(fileList, 1);
  layout->addLayout(bottom);

  // The mode changes on clicked, which only the user sets off. In view mode the three tick buttons
  // are disabled, because ticks are not changed there.
  connect(tickModeButton, &QToolButton::clicked, this, [this] {
    viewMode_ = false;
    for (QPushButton* b : {tickNoneButton, invertTicksButton, tickAllButton}) b->setEnabled(true);
  });
  connect(viewModeButton, &QToolButton::clicked, this, [this] {
    viewMode_ = true;
    for (QPushButton* b : {tickNoneButton, invertTicksButton, tickAllButton}) b->setEnabled(false);
  });
  // With no folder chosen yet, the list is filled from the working directory.
  connect(filterEdit, &QLineEdit::textChanged, this, [this] {
    // Another filter may list as many files under other names: the list is
    // made anew.
    refillList(files_.folder().isEmpty() ? QDir::currentPath() : files_.folder(), false);
  });
  // itemChanged fires for every change to an item, including changes made from code, hence the
  // refreshing_ guard.
  connect(fileList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (refreshing_) return;
    const int row = fileList->row(item);
    const bool on = item->checkState() == Qt::Checked;
    if (viewMode_) {
      // In view mode a click previews and leaves the tick as it was.
      if (on != files_.ticked(row)) {
        // The guard keeps the restored state from coming back into this handler as a new change.
        refreshing_ = true;
        item->setCheckState(files_.ticked(row) ? Qt::Checked : Qt::Unchecked);
        refreshing_ = false;
      }
      return;
    }
    // In tick mode the model takes the item's new state, with the list row used as the model's
    // index.
    files_.setTicked(row, on);
  });
  connect(fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // A click previews only in view mode; in tick mode a click previews nothing.
    if (viewMode_) previewEntry(fileList->row(item));
  });
  // Each tick button changes the model first, and refreshList then redraws the check boxes from
  // it.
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

// Builds the settings panel: three tall buttons stacked in the order they are created, since big
// adds each button to the layout as it makes it. The stretch keeps them at the top.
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

// Builds this window's menu bar with the same commands as PictureToolMenus, calling this window's
// slots directly.
void PictureToolWindow::buildMenus() {
  QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  openPictureAction = fileMenu->addAction(QStringLiteral("选择源图(&O) ..."), this, &PictureToolWindow::choosePicture);
  openFolderAction = fileMenu->addAction(QStringLiteral("选择批量转换目录..."), this, &PictureToolWindow::chooseFolder);
  fileMenu->addSeparator();
  quitAction = fileMenu->addAction(QStringLiteral("退出(&Q)"), this, &QWidget::close);
  // The folder command is enabled or disabled each time the file menu opens, depending on whether
  // the batch panel is visible at that moment.
  connect(fileMenu, &QMenu::aboutToShow, this, [this] { openFolderAction->setEnabled(batchGroup->isVisible()); });

  QMenu* formatMenu = menuBar()->addMenu(QStringLiteral("保存格式(&G)"));
  // Each format action is checkable but not put in an exclusive group, so setting the ticks is
  // left to the chosen-format handling.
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
  // The batch run command starts disabled.
  batchAction->setEnabled(false);

  QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
  // Opens a page through the shell. If that fails, an error box titled with the tool's name
  // reports that the browser could not be called.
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

}  // namespace mh::snapscale
