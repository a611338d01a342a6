#pragma once
// The picture tool's main window: the preview area on the left and a side bar
// of three accordion panels on the right (one picture, the batch folder with
// its file list, settings and help), with the format, run and help menus.
// Each of these parts builds, owns and places its controls and asks this
// window, its host, for what it needs; the window composes them, keeps the
// settings and the current picture, and hands the work to the engine, the
// batch and the rename.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "BatchPanelHost.h"
#include "ConversionSettings.h"
#include "PictureSideBar.h"
#include "PictureSideBarHost.h"
#include "PictureToolMenusHost.h"
#include "SettingsPanelHost.h"
#include "SinglePicturePanelHost.h"
#include "ToolSettings.h"

namespace mh::snapscale {

class BatchDialogs;
class BatchPanel;
class BatchRenameDialog;
class CallingHelpDialog;
class PictureEngine;
class PicturePreview;
class PictureToolMenus;
class SettingsDialog;
class SettingsPanel;
class SinglePicturePanel;

class PictureToolWindow : public QMainWindow,
                          public SinglePicturePanelHost,
                          public BatchPanelHost,
                          public SettingsPanelHost,
                          public PictureSideBarHost,
                          public PictureToolMenusHost {
  Q_OBJECT
 public:
  // Starts the tool's window: the settings folder ("" for the default one)
  // and its settings (the pixel limit goes to engine, which must outlive the
  // window), the remembered format's menu tick, the settings dialog loaded
  // hidden, the start sizes.
  explicit PictureToolWindow(PictureEngine& engine, const QString& settingsFolder = {}, QWidget* parent = nullptr);
  ~PictureToolWindow() override;

  using Panel = PictureSideBar::Panel;

  // The parts.
  PicturePreview& preview() const { return *preview_; }
  SinglePicturePanel& singlePicture() const { return *singlePicture_; }
  BatchPanel& batch() const { return *batchPanel_; }
  SettingsPanel& settingsPanel() const { return *settingsPanel_; }
  PictureSideBar& sideBar() const { return *sideBar_; }
  PictureToolMenus& menus() const { return *menus_; }

  SettingsDialog* settingsDialog() const { return settingsDialog_; }
  BatchDialogs& batchDialogs() { return *batch_; }
  // What this window's conversions are made with.
  const ConversionSettings& conversionSettings() const { return settings_; }
  const QString& currentFile() const { return currentFile_; }
  // The rename dialog while it is shown, else nullptr.
  BatchRenameDialog* renameDialog() const { return renameDialog_; }

  // The help box's text.
  static QString helpText();

 public Q_SLOTS:
  void choosePicture() override;
  void chooseFolder() override;
  void convertPicture() override;
  void startBatch() override;
  void openRenameDialog() override;
  void openSettings() override;
  void showCallingHelp() override;
  void showHelp() override;
  void chooseFormat(const QString& word) override;
  // Lists a folder in the batch panel with every file ticked (the folder
  // browser's answer; the unattended run and tests call it directly).
  void showFolder(const QString& folder);
  // Previews an entry of the file list (a click in view mode).
  void previewEntry(int row) override;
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
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void panelShown() override;
  bool batchShown() const override;
  void setConvertEnabled(bool on);
  void openPicture(const QString& path);
  // listRow: the file list's entry the file is, when picked there; a file
  // found unreadable then is marked in the list and not offered for
  // converting.
  void loadPreview(const QString& path, int listRow = -1);
  // A file picked in the list could not be read: marked, and no longer
  // offered for converting while it is the current file.
  void unreadableEntry(int listRow, const QString& path);
  // The preview shown (for a null image, the notice for path) and the
  // thumbnail cleared with it.
  void showPreview(const QImage& image, const QString& path);

  PictureEngine& engine_;
  ToolSettings settingsFile_;
  ConversionSettings settings_;
  QSize sourceSize_;  // of the picture read last
  QString currentFile_;
  std::unique_ptr<PicturePreview> preview_;
  std::unique_ptr<SinglePicturePanel> singlePicture_;
  std::unique_ptr<BatchPanel> batchPanel_;
  std::unique_ptr<SettingsPanel> settingsPanel_;
  std::unique_ptr<PictureSideBar> sideBar_;
  std::unique_ptr<PictureToolMenus> menus_;
  SettingsDialog* settingsDialog_ = nullptr;
  BatchRenameDialog* renameDialog_ = nullptr;
  QPointer<CallingHelpDialog> callingHelpDialog_;
  std::unique_ptr<BatchDialogs> batch_;
};

}  // namespace mh::snapscale
