#pragma once
// The size boxes of the single-picture panel and how they follow each other:
// per side a pixel box, a percentage box and a scroll bar whose value is 100
// minus the percentage (the thumb at the top means 100 %), and the lock that
// keeps the source's proportions.
//
// Every change runs the rules a window runs on its boxes' change events; a
// value set to what the box already holds starts no rule, which ends every
// chain. The window only mirrors this state into its widgets.
#include <QString>

#include "SingleConversion.h"

namespace mh::snapscale {

class SizeBoxModel {
 public:
  enum Side { Width = 0, Height = 1 };

  // Start state: scroll bars at 50, percentages "50", pixels "0" (the
  // percentage of a source of no size).
  SizeBoxModel();

  const SizeBoxes& boxes() const { return boxes_; }
  QString pixels(Side side) const { return side == Width ? boxes_.width : boxes_.height; }
  QString percent(Side side) const { return side == Width ? boxes_.widthPercent : boxes_.heightPercent; }
  int scroll(Side side) const { return scroll_[side]; }
  bool locked() const { return locked_; }
  void setLocked(bool on) { locked_ = on; }

  // The source size the percentages refer to.
  void setSource(int width, int height);

  // The user moved a scroll bar (0 to 100).
  void moveScroll(Side side, int value);
  // The user typed into a pixel box: its change rule, then the key-up rule.
  void typePixels(Side side, const QString& text);
  // The tool writes a box (the change rule alone).
  void setPixels(Side side, const QString& text);
  void setPercent(Side side, const QString& text);

  // A picture of the source size was opened: the boxes take their sizes the
  // way LoadPreview fills them (see SingleConversion::fillSizeBoxes), each
  // write running its rules.
  void fillForPicture(int width, int height);

 private:
  int sourceOf(Side side) const { return side == Width ? sourceWidth_ : sourceHeight_; }
  QString& pixelText(Side side) { return side == Width ? boxes_.width : boxes_.height; }
  QString& percentText(Side side) { return side == Width ? boxes_.widthPercent : boxes_.heightPercent; }
  static Side other(Side side) { return side == Width ? Height : Width; }

  void scrollChanged(Side side, int value);
  void percentChanged(Side side);
  void keyUp(Side side);

  SizeBoxes boxes_;
  int scroll_[2] = {50, 50};
  bool locked_ = true;
  bool syncing_ = false;  // a typed pixel value is being carried over
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
};

}  // namespace mh::snapscale
