// The picture tool's main window: the preview area on the left and a side bar of three accordion panels on the right
// (one picture, the batch folder with its file list, settings and help), with the format, run and help menus.
#include "PictureToolWindow.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "BatchDialogs.h"
#include "BatchFileList.h"
#include "BatchRenameDialog.h"
#include "FileChecker.h"
#include "CallingHelpDialog.h"
#include "SettingsDialog.h"
#include "ShellOpener.h"
#include "SingleConversion.h"
#include "ToolTitles.h"
#include "WindowPictures.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

PictureToolWindow::PictureToolWindow(PictureEngine& engine, const QString& settingsFolder, QWidget* parent)
    : QMainWindow(parent), engine_(engine), settingsFile_(settingsFolder) {
  setObjectName(QStringLiteral("PictureToolWindow"));
  setWindowTitle(QString::fromUtf8(kToolTitle));
  setWindowIcon(QIcon(QPixmap::fromImage(startPicture().scaled(32, 32))));
  QDir().mkpath(settingsFile_.folder());  // an existing folder is no error, a failure is ignored
  settings_ = settingsFile_.load();
  engine_.setPixelLimit(settingsFile_.pixelLimit());

  auto* contentGroup = new QWidget(this);
  contentGroup->setObjectName(QStringLiteral("contentGroup"));
  setCentralWidget(contentGroup);
  previewGroup = new QWidget(contentGroup);
  previewGroup->setObjectName(QStringLiteral("previewGroup"));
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
  struct SidePanel {
    Panel panel;
    const char* title;
    const char* tip;
    QWidget* group;
    QPushButton** headerButton;
  };
  const SidePanel sidePanels[] = {
      {Panel::SinglePicture, "单幅图片转换", "文件的尺寸修改，请点击！", singlePictureGroup = buildSingle(),
       &singlePictureHeaderButton},
      {Panel::Batch, "图片批量处理", "文件的批量处理，请点击！", batchGroup = buildBatch(), &batchHeaderButton},
      {Panel::Settings, "设置与帮助", "设置软件默认值和查看帮助，请点击！", settingsGroup = buildSettings(),
       &settingsHeaderButton},
  };
  for (const SidePanel& p : sidePanels) {
    auto* header = new QWidget(sideBarGroup);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QPushButton* headerButton = *p.headerButton = new QPushButton(QString::fromUtf8(p.title), header);
    headerButton->setObjectName(QStringLiteral("panelHeaderButton%1").arg(static_cast<int>(p.panel)));
    headerButton->setToolTip(QString::fromUtf8(p.tip));
    headerButton->setFixedHeight(twipsToPixelsY(390));
    headerButton->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 8px; font-weight: bold;"
                                               " background: rgb(200, 215, 240); border: 1px solid rgb(150, 165, 200); }"));
    connect(headerButton, &QPushButton::clicked, this, [this, panel = p.panel] { togglePanel(panel); });
    row->addWidget(headerButton, 1);
    // The single picture's and the batch's headers carry a button that
    // chooses what they work on.
    if (p.panel != Panel::Settings) {
      auto* button = new QToolButton(header);
      button->setFixedSize(headerButton->height(), headerButton->height());
      button->setIcon(style()->standardIcon(p.panel == Panel::SinglePicture ? QStyle::SP_DialogOpenButton
                                                                            : QStyle::SP_DirOpenIcon));
      row->addWidget(button);
      if (p.panel == Panel::SinglePicture) {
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
    p.group->setParent(sideBarGroup);
    side->addWidget(p.group, 1);
  }
  QWidget* const panels[] = {singlePictureGroup, batchGroup, settingsGroup};
  sideFiller_ = new QWidget(sideBarGroup);
  side->addWidget(sideFiller_, 1);
  // The side bar keeps its design width unless a panel's rows need more with
  // the running font; a narrower bar squeezes the size boxes under their labels.
  int sideWidth = twipsToPixelsX(2520);
  for (QWidget* panel : panels) sideWidth = std::max(sideWidth, panel->minimumSizeHint().width());
  sideBarGroup->setFixedWidth(sideWidth);

  // The preview frame, the side bar and its panels are striped with the
  // gradient, painted again at every resize.
  KeepGradientRows(*previewGroup);
  KeepGradientRows(*sideBarGroup);
  for (QWidget* panel : panels) KeepGradientRows(*panel);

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

  setAcceptDrops(true);
  settingsDialog_ = new SettingsDialog(settings_, settingsFile_, this);
  batch_ = std::make_unique<BatchDialogs>(engine_, this);
  checker_ = new FileChecker(engine_, this);
  connect(checker_, &FileChecker::checked, this, [this](int row, bool picture) {
    if (picture)
      files_.setKind(row, FileListModel::Kind::Picture);
    else
      markNotPicture(row);
  });
  connect(checker_, &FileChecker::finished, this, &PictureToolWindow::listChecked);

  refreshSizeBoxes();
  // 9990 x 7470 twips with the frame, title and menu bar: the area under the
  // menu bar is the design's 820 twips lower than the whole window.
  resize(twipsToPixelsX(9990), twipsToPixelsY(7470 - 820) + menuBar()->sizeHint().height());
  DialogPlacement::openCentredOnScreen(this);
  togglePanel(Panel::SinglePicture);
}

PictureToolWindow::~PictureToolWindow() = default;


int PictureToolWindow::checksPending() const { return checker_->pending(); }

void PictureToolWindow::markNotPicture(int row) {
  files_.setKind(row, FileListModel::Kind::NotPicture);
  QListWidgetItem* item = fileList->item(row);
  if (!item) return;
  item->setForeground(QColor(200, 0, 0));
  item->setToolTip(QStringLiteral("不是图片，或文件已损坏"));
}

QPushButton* PictureToolWindow::panelHeaderButton(Panel panel) const {
  switch (panel) {
    case Panel::SinglePicture: return singlePictureHeaderButton;
    case Panel::Batch: return batchHeaderButton;
    case Panel::Settings: return settingsHeaderButton;
  }
  return nullptr;
}

void PictureToolWindow::togglePanel(Panel panel) {
  const std::pair<QWidget*, Panel> panels[] = {
      {singlePictureGroup, Panel::SinglePicture}, {batchGroup, Panel::Batch}, {settingsGroup, Panel::Settings}};
  if (openPanel_ == panel) {
    for (const auto& entry : panels) entry.first->hide();
    openPictureButton->hide();
    chooseFolderButton->hide();
    sideFiller_->show();
    openPanel_.reset();
  } else {
    // The others are hidden before the chosen one shows: two panels shown at
    // once, even for a moment, make the side bar ask for their two heights,
    // and the window grew to give it them.
    for (const auto& [group, itsPanel] : panels)
      if (itsPanel != panel) group->hide();
    sideFiller_->hide();
    for (const auto& [group, itsPanel] : panels)
      if (itsPanel == panel) group->show();
    openPictureButton->setVisible(panel == Panel::SinglePicture);
    chooseFolderButton->setVisible(panel == Panel::Batch);
    openPanel_ = panel;
  }
  batchAction->setEnabled(batchGroup->isVisible() || openPanel_ == Panel::Batch);
}

void PictureToolWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  centerPreview();
}

void PictureToolWindow::closeEvent(QCloseEvent* event) {
  // The close box and "退出" end the whole tool, whatever dialogs are loaded.
  checker_->cancel();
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
    if (rebuild) item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(files_.ticked(row) ? Qt::Checked : Qt::Unchecked);
  }
  refreshing_ = false;
  if (!rebuild) return;
  QStringList paths;
  for (int row = 0; row < files_.count(); ++row) paths << files_.pathOf(row);
  checker_->start(paths);
}

void PictureToolWindow::refillList(const QString& folder, bool ticked) {
  if (!files_.fill(folder, filterEdit->text(), ticked)) return;
  fileList->clear();  // a new folder's entries are always checked anew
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


void PictureToolWindow::previewEntry(int row) {
  if (row < 0 || row >= files_.count()) return;
  const QString path = files_.pathOf(row);
  currentFile_ = path;
  // A file the list already knows is no picture is not offered for converting.
  setConvertEnabled(files_.kind(row) != FileListModel::Kind::NotPicture);
  loadPreview(path, row);
}

void PictureToolWindow::chooseFolder() {
  const QString folder = dialogs().folder(QString::fromUtf8(kToolTitle), files_.folder(), this);
  if (folder.isEmpty()) return;
  showFolder(folder);
}

void PictureToolWindow::showFolder(const QString& folder) { refillList(folder, true); }

void PictureToolWindow::convertPicture() {
  if (currentFile_.isEmpty() || !convertButton->isEnabled()) return;
  const SingleConversion::Result result =
      SingleConversion::convert(engine_, currentFile_, sizes_.boxes(), settings_, sourceSize_);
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
  batch_->setBatchPicture(batchButton->grab());
  batch_->start(folder, entries, settings_);
}

namespace {

QStringList localPathsOf(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace

void PictureToolWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!localPathsOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void PictureToolWindow::dropEvent(QDropEvent* event) {
  const QStringList paths = localPathsOf(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  // The drag's source waits until the drop returns: the conversions and
  // their boxes come after it.
  QMetaObject::invokeMethod(this, [this, paths] { takeDropped(paths); }, Qt::QueuedConnection);
}

void PictureToolWindow::takeDropped(const QStringList& paths) {
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) {
      const QList<BatchEntry> entries = BatchFileList::fromFolder(path, QStringLiteral("*.*"), true);
      if (entries.isEmpty()) {
        dialogs().message(QStringLiteral("这个目录下没有可转换的文件\r\n\r\n") + QDir::toNativeSeparators(path),
                          QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
        continue;
      }
      batch_->start(path, entries, settings_);
      continue;
    }
    SizeBoxes boxes;
    const SingleConversion::Result result =
        SingleConversion::openAndConvert(engine_, path, boxes, settings_, CommandSizes());
    if (result.converted)
      dialogs().message(result.resultText, QString::fromUtf8(kResultTitle), Dialogs::Icon::Information,
                        Dialogs::Buttons::Ok, this);
    else if (!result.failureShown)
      dialogs().message(result.failure, QString::fromUtf8(kResultTitle), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok, this);
  }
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
