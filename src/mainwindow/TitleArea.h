#pragma once
// The behaviour of the title area and the welcome page: dragging the
// borderless window by its title pictures (WindowDrag), the window labels (quit, maximise,
// minimise, skin), the organisation's labels and logo, the toolbar buttons'
// clicks and the welcome page's hot areas.
#include <QObject>
#include <QRect>

namespace mh {

class MainWindow;

class TitleArea : public QObject {
  Q_OBJECT

 public:
  explicit TitleArea(MainWindow& main);

  void toggleMaximised();
  void minimiseToTray();
  void visitWebSite();
  void runHotArea(int index);
  void showHotAreaText(int index);
  void showWelcomeText();

 private:
  MainWindow& main_;
  bool maximised_ = false;
  QRect normalGeometry_;  // where the window stood before it was maximised
};

}  // namespace mh
