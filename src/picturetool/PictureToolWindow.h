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

#include "FileListModel.h"
#include "SizeBoxModel.h"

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
class PreviewLoader;

class PictureToolWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Size of the small previews in the file list.
  static constexpr int kListPreviewWidth = 64;
  static constexpr int kListPreviewHeight = 48;

  // Starts the tool's window: settings folder and settings, the remembered
  // format's menu tick, the settings dialog loaded hidden, the start sizes.
  explicit PictureToolWindow(QWidget* parent = nullptr);
  ~PictureToolWindow() override;

  // Side bar.
  QPushButton* PicN[3] = {};
  QToolButton* CmdLoad = nullptr;
  QToolButton* CmdDir = nullptr;
  QWidget* PicSingle = nullptr;
  QWidget* PicBAT = nullptr;
  QWidget* PicSet = nullptr;
  // Single-picture panel.
  QLineEdit* TxtW = nullptr;
  QLineEdit* TxtH = nullptr;
  QLineEdit* TxtW2 = nullptr;
  QLineEdit* TxtH2 = nullptr;
  QScrollBar* VScroll1 = nullptr;
  QScrollBar* VScroll2 = nullptr;
  QCheckBox* ChkWH = nullptr;
  QLabel* PicXiao = nullptr;
  QPushButton* CmdTran = nullptr;
  // Batch panel.
  QToolButton* Op1 = nullptr;  // tick mode
  QToolButton* Op2 = nullptr;  // view mode
  QToolButton* CmdRename = nullptr;
  QLineEdit* txtlx = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* Command5 = nullptr;  // 全否
  QPushButton* Command3 = nullptr;  // 反选
  QPushButton* Command6 = nullptr;  // 全选
  QPushButton* CmdBat = nullptr;
  // Settings panel.
  QPushButton* CmdSet = nullptr;
  QPushButton* CmdDiaoy = nullptr;
  QPushButton* CmdHLP = nullptr;
  // Preview.
  QWidget* PicK = nullptr;
  QLabel* PicP = nullptr;
  // Menus.
  QAction* mOpenFile = nullptr;
  QAction* mOpenBat = nullptr;
  QAction* mquit = nullptr;
  QAction* mJPG = nullptr;
  QAction* mPng = nullptr;
  QAction* mGif = nullptr;
  QAction* mBmp = nullptr;
  QAction* mForDY = nullptr;
  QAction* mDo = nullptr;
  QAction* mDoBAT = nullptr;
  QAction* mVisit1 = nullptr;
  QAction* mVisit2 = nullptr;
  QAction* mAboutMe = nullptr;

  SettingsDialog* settingsDialog() const { return settingsDialog_; }
  BatchDialogs& batchDialogs() { return *batch_; }
  const SizeBoxModel& sizes() const { return sizes_; }
  const FileListModel& files() const { return files_; }
  const QString& currentFile() const { return mCurrentFile; }
  int openPanel() const { return mOpenPanel; }
  // The rename dialog while it is shown, else nullptr.
  BatchRenameDialog* renameDialog() const { return renameDialog_; }
  // Previews of the file list still being made.
  int previewsPending() const;

  // The help box's text.
  static QString helpText();

 public Q_SLOTS:
  void PicN_Click(int index);
  void CmdLoad_Click();
  void CmdDir_Click();
  void CmdTran_Click();
  void CmdBat_Click();
  void CmdRename_Click();
  void CmdSet_Click();
  void CmdDiaoy_Click();
  void CmdHLP_Click();
  void chooseFormat(const QString& word);
  // Lists a folder in the batch panel with every file ticked (the folder
  // browser's answer; the unattended run and tests call it directly).
  void showFolder(const QString& folder);
  // Previews an entry of the file list (a click in view mode).
  void previewEntry(int row);

 Q_SIGNALS:
  // The preview of the current picture has been drawn (or found unusable).
  void previewShown();
  // Every file of the list has its small preview.
  void listPreviewsShown();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildSingle();
  QWidget* buildBatch();
  QWidget* buildSettings();
  void buildMenus();
  void layoutSideBar();
  void refreshSizeBoxes();
  void refreshList();
  void setConvertEnabled(bool on);
  void openPicture(const QString& path);
  void loadPreview(const QString& path);
  void showPreviewImage(const QImage& image, const QString& failedPath = {});
  void CenterPreview();
  void refillList(const QString& folder, bool ticked);

  SizeBoxModel sizes_;
  FileListModel files_;
  QString mCurrentFile;
  int mOpenPanel = -1;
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
  PreviewLoader* listPreviews_ = nullptr;
};

}  // namespace mh::snapscale
