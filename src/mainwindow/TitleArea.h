#pragma once
// The behaviour of the title area and the welcome page: dragging the
// borderless window by its title pictures (WindowDrag), the window labels (quit, maximise,
// minimise, skin), the organisation's labels and logo, the toolbar buttons'
// clicks and the welcome page's hot areas.
#include <QObject>
#include <QRect>
#include <QVector>
#include <array>

#include "TitleAreaHost.h"
#include "ToolbarEntry.h"
#include "WelcomeHotArea.h"

class QLabel;

namespace mh {

class PictureBox;

class TitleArea : public QObject {
  Q_OBJECT

 public:
  // The window's controls the title area and the welcome page work on.
  struct Widgets {
    QWidget* leftPicture;
    QWidget* middlePicture;
    QWidget* rightPicture;
    PictureBox* logo;
    QLabel* organisationName;
    QLabel* organisationShortName;
    QLabel* quit;
    QLabel* maximise;
    QLabel* minimise;
    QLabel* skin;
    std::array<PictureBox*, kToolbarButtonCount> toolbarButtons;  // in the order of ToolbarDispatcher::entries()
    PictureBox* welcomePicture;
    QLabel* welcomeHeading;
    QLabel* welcomeText;
    QVector<QLabel*> welcomeHotAreas;  // at WelcomeHotAreaIndex of each area
  };

  // A child of host's window; the controls are the window's.
  TitleArea(const Widgets& widgets, TitleAreaHost& host);

  void toggleMaximised();
  void minimiseToTray();
  void visitWebSite();
  void runHotArea(WelcomeHotArea area);
  void showHotAreaText(WelcomeHotArea area);
  void showWelcomeText();

 private:
  // A toolbar button's click: the command of the button's entry.
  void toolbarButtonClicked(const PictureBox& button, ToolbarCommand command);

  Widgets w_;
  TitleAreaHost& host_;
  bool maximised_ = false;
  QRect normalGeometry_;  // where the window stood before it was maximised
};

}  // namespace mh
