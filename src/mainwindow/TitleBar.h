#pragma once
// The title area of the window, built and owned here: the three title
// pictures (any mouse button on them drags the borderless window), the
// organisation's logo and names, the operator logged in, and the window
// labels in the corner (quit, maximise, minimise, skin). The main toolbar's
// buttons stand on its right picture but are the toolbar's.
#include <QRect>
#include <QString>

class QLabel;
class QPoint;

namespace mh {

class PictureBox;
class TitleBarHost;
namespace admin {
struct TitleBranding;
}  // namespace admin

class TitleBar {
 public:
  // Builds the title area's controls on window.
  explicit TitleBar(TitleBarHost& window);
  TitleBar(const TitleBar&) = delete;
  TitleBar& operator=(const TitleBar&) = delete;

  // The pictures the layout pass places (left, middle strip, right).
  PictureBox& leftPicture() const { return *leftPicture_; }
  QLabel& middlePicture() const { return *middlePicture_; }
  PictureBox& rightPicture() const { return *rightPicture_; }

  // Start-up: no operator shown yet, the skin's title pictures and the
  // organisation's names and logo.
  void fillForStart(const QString& skin);
  // The operator the login let in.
  void showOperator(const QString& caption);
  // The organisation's names and logo as the settings choose them: its own
  // when the logo is switched on, else the product's.
  void fillTitleTexts();
  // The organisation's names and logo administration has just changed.
  void showBranding(const admin::TitleBranding& branding);
  // The organisation's name in its colour (every layout pass).
  void colourOrganisationName();
  // The layout pass: the left and right pictures at their places, the
  // middle strip in its rectangle (pixels on the window).
  void placePictures(const QPoint& left, const QRect& middle, const QPoint& right);
  // The window labels sit in the top-right corner of the right picture.
  void placeWindowLabels();

  // The window labels' commands.
  void toggleMaximised();
  void minimiseToTray();
  void visitWebSite();

 private:
  // The organisation settings behind the permission gate.
  void showOrganisation();

  TitleBarHost& window_;
  PictureBox* leftPicture_ = nullptr;
  QLabel* middlePicture_ = nullptr;
  PictureBox* rightPicture_ = nullptr;
  PictureBox* logo_ = nullptr;
  QLabel* organisationName_ = nullptr;
  QLabel* organisationShortName_ = nullptr;
  QLabel* currentOperator_ = nullptr;
  QLabel* quit_ = nullptr;
  QLabel* maximise_ = nullptr;
  QLabel* minimise_ = nullptr;
  QLabel* skin_ = nullptr;
  bool maximised_ = false;
  QRect normalGeometry_;  // where the window stood before it was maximised
};

}  // namespace mh
