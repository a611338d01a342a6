#pragma once
// The window's menu bar, built and owned here: files and quitting, the output
// format (its tick on the format in use), the calling help, the run commands
// and help with the web sites.
#include <QString>

class QAction;
class QMainWindow;

namespace mh::snapscale {

class PictureToolMenusHost;

class PictureToolMenus {
 public:
  // Fills window's menu bar; "退出" closes window.
  PictureToolMenus(PictureToolMenusHost& host, QMainWindow& window);
  PictureToolMenus(const PictureToolMenus&) = delete;
  PictureToolMenus& operator=(const PictureToolMenus&) = delete;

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

  // At the start the format remembered from the last run (its word in any
  // case) is ticked as well as JPG, which the output stays until a format is
  // chosen in this run.
  void tickRemembered(const QString& word);
  // The tick on the chosen format ("jpg", "png", "gif", "bmp") alone.
  void tickChosen(const QString& word);
};

}  // namespace mh::snapscale
