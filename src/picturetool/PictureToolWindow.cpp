// The picture tool's main window: composes the preview, the side bar with its three panels and the menus, keeps
// the settings and the current picture, and hands the work to the engine, the batch and the rename.
#include "PictureToolWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>

#include "BatchDialogs.h"
#include "BatchFileList.h"
#include "BatchPanel.h"
#include "BatchRenameDialog.h"
#include "CallingHelpDialog.h"
#include "FileChecker.h"
#include "PictureEngine.h"
#include "PicturePreview.h"
#include "PictureToolMenus.h"
#include "SettingsDialog.h"
#include "SettingsPanel.h"
#include "ShellOpener.h"
#include "SingleConversion.h"
#include "SinglePicturePanel.h"
#include "ToolTitles.h"
#include "WindowPictures.h"
#include "common/Units.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

// Loads the settings and sets the engine's pixel limit before any panel exists. It then builds the
// panels, the side bar that holds them and the menus, and opens centred with the single-picture
// panel showing.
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
  // The three panels are made before the side bar, because the side bar takes their groups as its
  // pages.
  preview_ = std::make_unique<PicturePreview>(contentGroup);
  singlePicture_ = std::make_unique<SinglePicturePanel>(*this, this);
  batchPanel_ = std::make_unique<BatchPanel>(*this, engine_, this);
  settingsPanel_ = std::make_unique<SettingsPanel>(*this, this);
  sideBar_ = std::make_unique<PictureSideBar>(*this, contentGroup, singlePicture_->group, batchPanel_->group,
                                              settingsPanel_->group);
  // The preview takes all spare width (stretch 1), while the side bar keeps its own size on the
  // right.
  auto* outer = new QHBoxLayout(contentGroup);
  outer->setContentsMargins(0, 0, 7, 5);
  outer->setSpacing(0);
  outer->addWidget(preview_->group, 1);
  outer->addWidget(sideBar_->group);

  // The menus are built after the panels because setConvertEnabled below reaches both the panel's
  // convert button and the menu's convert action. The window serves as both host and window.
  menus_ = std::make_unique<PictureToolMenus>(*this, *this);

  // Start: convert disabled, the remembered format ticked in the menu (the
  // output stays JPG until a format is chosen in this run).
  setConvertEnabled(false);
  menus_->tickRemembered(settingsFile_.lastFormat());

  setAcceptDrops(true);
  // Made once and kept; openSettings runs this same dialog every time.
  settingsDialog_ = new SettingsDialog(settings_, settingsFile_, this);
  batch_ = std::make_unique<BatchDialogs>(engine_, this);
  // When the file checker finishes, the list's check results go to listChecked.
  connect(&batchPanel_->checker(), &FileChecker::finished, this, &PictureToolWindow::listChecked);

  // 9990 x 7470 twips with the frame, title and menu bar: the area under the
  // menu bar is the design's 820 twips lower than the whole window.
  resize(twipsToPixelsX(9990), twipsToPixelsY(7470 - 820) + menuBar()->sizeHint().height());
  DialogPlacement::openCentredOnScreen(this);
  // The first panel is shown last, after the window already has its size and position.
  sideBar_->toggle(Panel::SinglePicture);
}

PictureToolWindow::~PictureToolWindow() = default;

// Called by the side bar on each panel switch: the batch run command is offered only while the
// batch panel is the one shown.
void PictureToolWindow::panelShown() { menus_->batchAction->setEnabled(sideBar_->batchShown()); }

// isVisible is false while the window itself is hidden, so this answers true only for a batch
// panel actually on screen.
bool PictureToolWindow::batchShown() const { return batchPanel_->group->isVisible(); }

// The preview is re-centred after the base class has applied the new size.
void PictureToolWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  preview_->centre();
}

// Cancels the file list's check before quitting, so the check does not keep running after the
// window is gone.
void PictureToolWindow::closeEvent(QCloseEvent* event) {
  // The close box and "退出" end the whole tool, whatever dialogs are loaded.
  batchPanel_->checker().cancel();
  event->accept();
  QApplication::quit();
}

// Keeps the convert button and the menu's convert command in step. convertPicture also checks the
// button, so a disabled button blocks the menu command too.
void PictureToolWindow::setConvertEnabled(bool on) {
  singlePicture_->convertButton->setEnabled(on);
  menus_->convertAction->setEnabled(on);
}

// The dialog starts in the current picture's folder, or in the file list's folder when no picture
// has been opened. A cancelled dialog gives an empty path and changes nothing.
void PictureToolWindow::choosePicture() {
  const QString start = currentFile_.isEmpty() ? batchPanel_->files().folder() : QFileInfo(currentFile_).absolutePath();
  const QString path = dialogs().openFile(QStringLiteral("打开文件"), start, QStringLiteral("所有文件 (*.*)"), this);
  if (path.isEmpty()) return;
  openPicture(path);
}

void PictureToolWindow::openPicture(const QString& path) {
  // Focus moves to the convert button only when the button is already enabled from an earlier
  // picture.
  if (singlePicture_->convertButton->isEnabled()) singlePicture_->convertButton->setFocus();
  loadPreview(path);
  currentFile_ = path;
  setConvertEnabled(true);
  // The picture's folder becomes the file list's, its files unticked.
  batchPanel_->showFolder(QFileInfo(path).absolutePath(), false);
}

// Rows outside the list are ignored. The row is passed on to loadPreview so that a file found
// unreadable can be marked in the list.
void PictureToolWindow::previewEntry(int row) {
  if (row < 0 || row >= batchPanel_->files().count()) return;
  const QString path = batchPanel_->files().pathOf(row);
  currentFile_ = path;
  // A file the list already knows is no picture is not offered for converting.
  setConvertEnabled(batchPanel_->files().kind(row) != FileListModel::Kind::NotPicture);
  loadPreview(path, row);
}

void PictureToolWindow::loadPreview(const QString& path, int listRow) {
  // The size comes from the header at once; the pixels of the preview and
  // the thumbnail are made on a worker thread.
  const QSize size = engine_.pictureSize(path);
  // sourceSize_ changes only when the header gives a valid size, so an unreadable file leaves the
  // previous picture's size in place.
  if (size.isValid()) {
    sourceSize_ = size;
    singlePicture_->fillForPicture(size);
  }
  // The preview is drawn at the size now in the panel's pixel boxes. If the header failed, or
  // either side is out of range for ResizeGeometry, the notice is shown and nothing is drawn.
  const QSize asked = singlePicture_->pixelSize();
  if (!size.isValid() || !ResizeGeometry::sideFits(asked.width()) || !ResizeGeometry::sideFits(asked.height())) {
    if (!size.isValid()) unreadableEntry(listRow, path);
    showPreview({}, path);
    return;
  }
  // The callback receives the drawn preview and thumbnail, marks a failed read, sets the thumbnail
  // and then shows the preview.
  preview_->draw(engine_, path, asked, singlePicture_->thumbnailRoom(),
                 [this, path, listRow](const QImage& preview, const QImage& thumb) {
                   // The header was sound but the pixels could not be read.
                   if (preview.isNull()) unreadableEntry(listRow, path);
                   singlePicture_->showThumbnail(thumb);
                   showPreview(preview, path);
                 });
}

void PictureToolWindow::unreadableEntry(int listRow, const QString& path) {
  // The list may have been made anew meanwhile.
  if (listRow < 0 || batchPanel_->files().pathOf(listRow) != path) return;
  // The list entry is marked as not a picture, and convert is switched off only if that file is
  // still the current one.
  batchPanel_->markNotPicture(listRow);
  if (currentFile_ == path) setConvertEnabled(false);
}

// A null image means the file could not be shown, so the thumbnail is cleared as well.
// previewShown is emitted after every showing, whether of a notice or of a picture.
void PictureToolWindow::showPreview(const QImage& image, const QString& path) {
  if (image.isNull()) singlePicture_->clearThumbnail();
  preview_->show(image, path);
  Q_EMIT previewShown();
}

void PictureToolWindow::chooseFolder() {
  const QString folder = dialogs().folder(QString::fromUtf8(kToolTitle), batchPanel_->files().folder(), this);
  // An empty folder means the dialog was cancelled.
  if (folder.isEmpty()) return;
  showFolder(folder);
}

// Passes true where openPicture passes false to get an unticked list.
void PictureToolWindow::showFolder(const QString& folder) { batchPanel_->showFolder(folder, true); }

void PictureToolWindow::convertPicture() {
  // Checking the button as well as the file keeps the menu command from converting a file already
  // found to be no picture.
  if (currentFile_.isEmpty() || !singlePicture_->convertButton->isEnabled()) return;
  const SingleConversion::Result result =
      SingleConversion::convert(engine_, currentFile_, singlePicture_->sizes().boxes(), settings_, sourceSize_);
  // A failure that the conversion has already shown is not shown a second time.
  if (!result.converted) {
    // Nothing was written: the picture could not be read or saved.
    if (!result.failureShown)
      dialogs().message(result.failure, QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok, this);
    return;
  }
  // The written file is read back from disk for the preview. If it cannot be read, only the
  // preview is skipped and the question still comes.
  const QImage saved(result.outputPath);
  if (!saved.isNull()) preview_->showOutput(saved);
  if (dialogs().message(result.resultText + QStringLiteral("\r\n\r\n是否就打开它吗？"),
                        QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Question, Dialogs::Buttons::YesNo,
                        this) == Dialogs::Answer::Yes)
    ShellOpener::open(result.outputPath);
}

// With no entries, a warning names the folder, the folder dialog opens instead and nothing starts.
// When the list has no folder, the working directory is used.
void PictureToolWindow::startBatch() {
  QList<BatchEntry> entries = batchPanel_->files().entries();
  const QString folder = batchPanel_->files().folder().isEmpty() ? QDir::currentPath() : batchPanel_->files().folder();
  if (entries.isEmpty()) {
    dialogs().message(QStringLiteral("这个目录下没有可转换的文件\r\n\r\n") + folder, QString::fromUtf8(kToolFileTitle),
                      Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    chooseFolder();
    return;
  }
  // The batch dialogs get a picture of the batch button as it looks at this moment.
  batch_->setBatchPicture(batchPanel_->batchButton->grab());
  batch_->start(folder, entries, settings_);
}

namespace {

// Only local files count; null mime data or remote URLs give an empty list.
QStringList localPathsOf(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

}  // namespace

void PictureToolWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only if it brings at least one local path; otherwise no drop is offered.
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

// Each dropped path is handled on its own. A folder is listed with the all-files filter and handed
// to a batch, and an empty folder gets a warning before the loop moves to the next path. A file is
// opened and converted at once with fresh size boxes and default command sizes, and each file gets
// its own result or warning box.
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
    // A failure that the conversion has already shown gets no second box.
    if (result.converted)
      dialogs().message(result.resultText, QString::fromUtf8(kResultTitle), Dialogs::Icon::Information,
                        Dialogs::Buttons::Ok, this);
    else if (!result.failureShown)
      dialogs().message(result.failure, QString::fromUtf8(kResultTitle), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok, this);
  }
}

// The dialog lives on the stack for the length of exec. renameDialog_ points to it only while it
// is open and is cleared straight after.
void PictureToolWindow::openRenameDialog() {
  BatchRenameDialog dialog(this);
  renameDialog_ = &dialog;
  dialog.tickedCountLabel->setText(QString::number(batchPanel_->files().tickedCount()));
  dialog.setFiles(batchPanel_->files().folder(), batchPanel_->files().entries());
  dialog.exec();
  renameDialog_ = nullptr;
}

void PictureToolWindow::openSettings() { settingsDialog_->exec(); }

void PictureToolWindow::showCallingHelp() {
  // Made on first use and then kept; later calls show and raise the same non-modal dialog.
  if (!callingHelpDialog_) callingHelpDialog_ = new CallingHelpDialog(this);
  callingHelpDialog_->show();
  callingHelpDialog_->raise();
}

// Once the lines are joined with \r\n, the empty strings become the blank lines between sections.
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

// The panel gets the raw word, but settings_ changes only if formatOfWord knows the word. The menu
// tick and the word saved for the next run both come from settings_.format, so an unknown word
// re-ticks and re-saves the format already in use.
void PictureToolWindow::chooseFormat(const QString& word) {
  singlePicture_->showFormat(word);
  if (const auto format = formatOfWord(word)) settings_.format = *format;
  const QString chosen = formatWord(settings_.format);
  menus_->tickChosen(chosen);
  settingsFile_.saveLastFormat(chosen);
  // Every choice is confirmed with the word of the format now in use.
  dialogs().message(QStringLiteral("已将转换格式设置为：") + chosen, QString::fromUtf8(kToolTitle),
                    Dialogs::Icon::Information, Dialogs::Buttons::Ok, this);
}

}  // namespace mh::snapscale
