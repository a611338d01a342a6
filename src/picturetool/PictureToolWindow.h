#pragma once
// The picture tool's main window: the preview area on the left and a side bar
// of three accordion panels on the right (one picture, the batch folder with
// its file list, settings and help), with the format, run and help menus.
// The size boxes, the file list and the rename numbering are small models;
// this window only shows them and hands the work to the engine, the batch and
// the rename.
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

#include "ConversionSettings.h"
#include "FileListModel.h"
#include "SizeBoxModel.h"
#include "ToolSettings.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace mh::snapscale {

class BatchDialogs;
class CallingHelpDialog;
class BatchRenameDialog;
class SettingsDialog;
class FileChecker;
class PictureEngine;

class PictureToolWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Side of the thumbnail of the single-picture panel.
  static constexpr int kThumbnailSide = 135;  // 2025 twips

  // Starts the tool's window: the settings folder ("" for the default one)
  // and its settings (the pixel limit goes to engine, which must outlive the
  // window), the remembered format's menu tick, the settings dialog loaded
  // hidden, the start sizes.
  explicit PictureToolWindow(PictureEngine& engine, const QString& settingsFolder = {}, QWidget* parent = nullptr);
  ~PictureToolWindow() override;

  // The side bar's three panels, top to bottom (the values are their places).
  enum class Panel { SinglePicture = 0, Batch = 1, Settings = 2 };

  // Side bar: each panel under its header button.
  QPushButton* singlePictureHeaderButton = nullptr;  // 单幅图片转换
  QPushButton* batchHeaderButton = nullptr;          // 图片批量处理
  QPushButton* settingsHeaderButton = nullptr;       // 设置与帮助
  QPushButton* panelHeaderButton(Panel panel) const;
  QToolButton* openPictureButton = nullptr;
  QToolButton* chooseFolderButton = nullptr;
  QWidget* singlePictureGroup = nullptr;
  QWidget* batchGroup = nullptr;
  QWidget* settingsGroup = nullptr;
  // Single-picture panel.
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  QLineEdit* widthPercentEdit = nullptr;
  QLineEdit* heightPercentEdit = nullptr;
  QScrollBar* widthPercentScrollBar = nullptr;
  QScrollBar* heightPercentScrollBar = nullptr;
  QCheckBox* keepRatioCheckBox = nullptr;
  QLabel* thumbnailPicture = nullptr;
  QPushButton* convertButton = nullptr;
  // Batch panel.
  QToolButton* tickModeButton = nullptr;  // tick mode
  QToolButton* viewModeButton = nullptr;  // view mode
  QToolButton* renameButton = nullptr;
  QLineEdit* filterEdit = nullptr;
  QListWidget* fileList = nullptr;
  QPushButton* tickNoneButton = nullptr;  // 全否
  QPushButton* invertTicksButton = nullptr;  // 反选
  QPushButton* tickAllButton = nullptr;  // 全选
  QPushButton* batchButton = nullptr;
  // Settings panel.
  QPushButton* settingsButton = nullptr;
  QPushButton* callingHelpButton = nullptr;
  QPushButton* helpButton = nullptr;
  // Preview.
  QWidget* previewGroup = nullptr;
  QLabel* previewPicture = nullptr;
  // Menus.
  QAction* openPictureAction = nullptr;
  QAction* openFolderAction = nullptr;
  QAction* quitAction = nullptr;
  QAction* jpgFormatAction = nullptr;
  QAction* pngFormatAction = nullptr;
  QAction* gifFormatAction = nullptr;
  QAction* bmpFormatAction = nullptr;
  QAction* callingHelpAction = nullptr;
  QAction* convertAction = nullptr;
  QAction* batchAction = nullptr;
  QAction* visitSite1Action = nullptr;
  QAction* visitSite2Action = nullptr;
  QAction* aboutAction = nullptr;

  SettingsDialog* settingsDialog() const { return settingsDialog_; }
  BatchDialogs& batchDialogs() { return *batch_; }
  const SizeBoxModel& sizes() const { return sizes_; }
  // What this window's conversions are made with.
  const ConversionSettings& conversionSettings() const { return settings_; }
  const FileListModel& files() const { return files_; }
  const QString& currentFile() const { return currentFile_; }
  // The panel shown, none when all three are folded.
  std::optional<Panel> openPanel() const { return openPanel_; }
  // The rename dialog while it is shown, else nullptr.
  BatchRenameDialog* renameDialog() const { return renameDialog_; }
  // Files of the file list still being checked.
  int checksPending() const;

  // The help box's text.
  static QString helpText();

 public Q_SLOTS:
  void togglePanel(Panel panel);
  void choosePicture();
  void chooseFolder();
  void convertPicture();
  void startBatch();
  void openRenameDialog();
  void openSettings();
  void showCallingHelp();
  void showHelp();
  void chooseFormat(const QString& word);
  // Lists a folder in the batch panel with every file ticked (the folder
  // browser's answer; the unattended run and tests call it directly).
  void showFolder(const QString& folder);
  // Previews an entry of the file list (a click in view mode).
  void previewEntry(int row);
  // Files and folders dropped on the window, as when they are dropped on
  // the program: a picture is converted at half its size with the result
  // box, a folder goes through the batch conversion.
  void takeDropped(const QStringList& paths);

 Q_SIGNALS:
  // The preview of the current picture has been drawn (or found unusable).
  void previewShown();
  // Every file of the list has been checked (and marked when it is no
  // picture).
  void listChecked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* buildSingle();
  QWidget* buildBatch();
  QWidget* buildSettings();
  void buildMenus();
  void refreshSizeBoxes();
  void refreshList();
  void setConvertEnabled(bool on);
  void openPicture(const QString& path);
  // listRow: the file list's entry the file is, when picked there; a file
  // found unreadable then is marked in the list and not offered for
  // converting.
  void loadPreview(const QString& path, int listRow = -1);
  void markNotPicture(int row);
  // The thumbnail box cleared to its background colour, thumb centred on it.
  void showThumbnail(const QImage& thumb);
  // A file picked in the list could not be read: marked, and no longer
  // offered for converting while it is the current file.
  void unreadableEntry(int listRow, const QString& path);
  void showPreviewImage(const QImage& image, const QString& failedPath = {});
  void centerPreview();
  void refillList(const QString& folder, bool ticked);

  PictureEngine& engine_;
  ToolSettings settingsFile_;
  ConversionSettings settings_;
  QSize sourceSize_;  // of the picture read last
  SizeBoxModel sizes_;
  FileListModel files_;
  QString currentFile_;
  std::optional<Panel> openPanel_;
  bool viewMode_ = false;
  bool panning_ = false;
  QPoint panFrom_;
  int previewGeneration_ = 0;
  bool refreshing_ = false;
  QWidget* sideFiller_ = nullptr;
  SettingsDialog* settingsDialog_ = nullptr;
  BatchRenameDialog* renameDialog_ = nullptr;
  QPointer<CallingHelpDialog> callingHelpDialog_;
  std::unique_ptr<BatchDialogs> batch_;
  FileChecker* checker_ = nullptr;
};

}  // namespace mh::snapscale
