#pragma once
// The window's start-up: the load order the user meets the program in. It
// settles the skin, passes the start-up login, fills what the window shows
// (the lists, the skin's pictures, the tree, the status bar, the welcome
// page) and adds the tray icon; the skin's pictures it shows are decoded
// ahead on a helper thread while the window builds its controls.
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class QLabel;
class QTreeWidget;
class QWidget;

namespace mh {

class GripSet;
class PictureBox;
class PicturePrefetch;
class WindowParts;

class WindowStartup {
 public:
  // The window's controls start-up fills.
  struct Controls {
    QLabel* currentOperatorLabel = nullptr;
    QWidget* templateBlock = nullptr;  // the hidden template block view
    PictureBox* titleLeftPicture = nullptr;
    QLabel* titleMiddlePicture = nullptr;
    PictureBox* titleRightPicture = nullptr;
    PictureBox* welcomePicture = nullptr;
    QVector<QLabel*> welcomeHotAreaLabels;
    PictureBox* alignBar = nullptr;
    PictureBox* nudgeBar = nullptr;
    QTreeWidget* billTypeTree = nullptr;
    PictureBox* billCanvas = nullptr;
    GripSet* grips = nullptr;
  };

  // pictures: the skin's pictures start-up shows, being decoded since before
  // the window built its controls (prefetchPictures).
  WindowStartup(WindowParts& window, const Controls& controls, std::unique_ptr<PicturePrefetch> pictures);
  ~WindowStartup();
  WindowStartup(const WindowStartup&) = delete;
  WindowStartup& operator=(const WindowStartup&) = delete;

  // Starts decoding the chosen skin's start-up pictures on a helper thread.
  static std::unique_ptr<PicturePrefetch> prefetchPictures();

  // Start-up has finished.
  bool loaded() const { return loaded_; }
  // Start-up (once): settles the skin, passes the start-up login, fills
  // the lists, loads the pictures, builds the tree and the status bar, shows
  // the welcome page and adds the tray icon. Returns false when the operator
  // cancelled the login: the program then ends without showing the window.
  // What the window shows is filled while a typed password is checked.
  bool load();
  // The same start-up in three steps, for the main program, which asks for
  // the login before it builds the window: the skin setting put right before
  // the login; the window filled (while the password is checked); the login's
  // answer shown, with anything start-up has to tell. settleSkinSetting falls
  // back to the default skin when the chosen one has no folder.
  static void settleSkinSetting();
  void fillForStart();
  void finishStart(const QString& operatorCaption);

  // Shows the picture of path in box, taking it from the pictures start-up
  // decodes ahead while they last; a picture that cannot be read leaves the
  // box as it was.
  void showStartupPicture(PictureBox& box, const QString& path);
  // The last of the pictures decoded ahead has been shown: the rest go.
  void dropDecodedPictures();

  // The attribute panel's font and size lists: filled once, when the panel
  // is first shown (the locked window starts without them), then showing
  // the current block's font.
  void fillFontLists();

 private:
  // The skin's pictures start-up shows, in the order it shows them.
  static QStringList startupPicturePaths(const QString& skin);
  void loadStartupPictures();
  // The picture of path, decoded ahead when start-up asked for it; null when
  // missing or unreadable.
  QImage startupPicture(const QString& path);
  void fillStatusPanels();

  WindowParts& window_;
  Controls controls_;
  // The skin's pictures, decoded while the window builds its controls;
  // dropped once start-up has shown them.
  std::unique_ptr<PicturePrefetch> pictures_;
  bool loaded_ = false;  // start-up has finished; the layout does nothing before
  // Why the tree shows only its fixed entries, told once the login answered.
  QString treeError_;
};

}  // namespace mh
