// The size boxes of the single-picture panel and how they follow each other: per side a pixel box, a
// percentage box and a scroll bar, and the lock that keeps the source's proportions.
#include "SizeBoxModel.h"

#include <algorithm>

#include "ResizeGeometry.h"

namespace mh::snapscale {

SizeBoxModel::SizeBoxModel() = default;

void SizeBoxModel::setSource(int width, int height) {
  sourceWidth_ = std::max(0, width);
  sourceHeight_ = std::max(0, height);
}

void SizeBoxModel::moveScroll(Side side, int value) {
  value = std::clamp(value, 0, 100);
  if (scroll_[side] == value) return;
  scroll_[side] = value;
  scrollChanged(side, value);
}

void SizeBoxModel::scrollChanged(Side side, int value) {
  const QString text = QString::number(100 - value);
  setPercent(side, text);
  if (locked_) setPercent(other(side), text);
}

void SizeBoxModel::setPercent(Side side, const QString& text) {
  if (percentText(side) == text) return;
  percentText(side) = text;
  percentChanged(side);
}

void SizeBoxModel::percentChanged(Side side) {
  if (syncing_) return;
  const auto p = ResizeGeometry::parseNumber(percent(side));
  if (!p) return;
  const qint64 value = std::clamp<qint64>(100 - ResizeGeometry::roundHalfEven(*p), 0, 100);
  moveScroll(side, int(value));
  // The pixel box follows the scroll bar: its percentage of the source,
  // rounded down (at least one pixel above 0%).
  const double share = 1.0 - double(scroll_[side]) / 100.0;
  setPixels(side, QString::number(ResizeGeometry::floorScaledSide(share * sourceOf(side))));
}

void SizeBoxModel::setPixels(Side side, const QString& text) {
  pixelText(side) = SizeBoxes::capped(text);
}

void SizeBoxModel::typePixels(Side side, const QString& text) {
  setPixels(side, text);
  keyUp(side);
}

void SizeBoxModel::keyUp(Side side) {
  if (pixels(side).isEmpty()) return;
  const auto typed = ResizeGeometry::parseNumber(pixels(side));
  const int source = sourceOf(side);
  // Before a picture is read, or with text that is no number, there is
  // nothing to follow.
  if (!typed || source <= 0) return;
  syncing_ = true;
  const double v = *typed;
  moveScroll(side, v >= source ? 0 : int(std::clamp<qint64>(ResizeGeometry::roundHalfEven(100 - v * 100 / source), 0, 100)));
  if (locked_ && sourceWidth_ > 0 && sourceHeight_ > 0) {
    const double ratio = double(sourceHeight_) / double(sourceWidth_);
    const double follow = side == Width ? v * ratio : v / ratio;
    setPixels(other(side), QString::number(ResizeGeometry::floorScaledSide(follow)));
  }
  syncing_ = false;
}

void SizeBoxModel::fillForPicture(int width, int height) {
  if (width <= 0 || height <= 0) return;
  setSource(width, height);
  // The rules of SingleConversion::fillSizeBoxes, written box by box so each
  // write runs the boxes' own rules.
  SizeBoxes target = boxes_;
  SingleConversion::fillSizeBoxes(target, width, height);
  for (Side side : {Width, Height}) {
    const QString wantPercent = side == Width ? target.widthPercent : target.heightPercent;
    const QString wantPixels = side == Width ? target.width : target.height;
    setPercent(side, wantPercent);
    setPixels(side, wantPixels);
  }
}

}  // namespace mh::snapscale
