#pragma once
// The welcome page on the canvas frame, built and owned here: its picture,
// its heading and text, and the seven hot areas drawn on the picture. The
// mouse over a hot area explains it; a click runs the bill-type wizard (the
// first two) or tells where the feature lives.
#include <QString>
#include <QVector>

#include "WelcomeHotArea.h"

class QLabel;
class QSize;
class QWidget;

namespace mh {

class PictureBox;
class WelcomePageHost;

class WelcomePage {
 public:
  // Builds the page on frame (the canvas frame).
  WelcomePage(WelcomePageHost& window, QWidget& frame);
  WelcomePage(const WelcomePage&) = delete;
  WelcomePage& operator=(const WelcomePage&) = delete;

  PictureBox& picture() const { return *picture_; }

  // Start-up: the skin's picture, no text on the hot areas, the page shown.
  void fillForStart(const QString& skin);
  // Centred in the frame, also a frame smaller than the picture.
  void placeIn(const QSize& frameInner);

  void runHotArea(WelcomeHotArea area);
  void showHotAreaText(WelcomeHotArea area);
  void showWelcomeText();

 private:
  WelcomePageHost& window_;
  PictureBox* picture_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* text_ = nullptr;
  QVector<QLabel*> hotAreas_;  // at WelcomeHotAreaIndex of each area
};

}  // namespace mh
