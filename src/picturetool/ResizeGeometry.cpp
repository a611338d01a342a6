// The arithmetic of the picture tool's sizes: how a target box and the place of the picture inside it follow from the
// source size and the user's numbers.
#include "ResizeGeometry.h"

#include <QLocale>
#include <algorithm>
#include <cfenv>
#include <cmath>

namespace mh::snapscale {

std::optional<double> ResizeGeometry::parseNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  double v = QLocale::c().toDouble(t, &ok);
  if (!ok) v = QLocale::system().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

qint64 ResizeGeometry::roundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is to-nearest-even
  // unless someone changed it; say so explicitly rather than rely on it.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(value);
  std::fesetround(previous);
  return static_cast<qint64>(r);
}

qint64 ResizeGeometry::floorSize(double value) {
  // Pixel sizes stay far below 1e7, so a tolerance of 1e-7 relative never
  // lifts a true fraction to the next whole number.
  const double nudge = 1e-9 * std::max(1.0, std::fabs(value));
  return static_cast<qint64>(std::floor(value + nudge));
}

namespace {
// Typed numbers may be huge; far beyond any side they still are refused as
// too large, without leaving the range of a whole number.
constexpr double kFarBeyondAnySide = 1e15;
}  // namespace

qint64 ResizeGeometry::floorScaledSide(double value) {
  const qint64 side = floorSize(std::clamp(value, -kFarBeyondAnySide, kFarBeyondAnySide));
  return value > 0 && side < 1 ? 1 : side;
}


Placement ResizeGeometry::letterbox(int w, int h, int boxWidth, int boxHeight) {
  Placement p;
  const double r = double(w) / double(h);
  const double boxRatio = double(boxWidth) / double(boxHeight);
  if (r > boxRatio) {
    p.width = boxWidth;
    p.height = double(roundHalfEven(boxWidth / r));
    p.x = 0;
    p.y = double((boxHeight - qint64(p.height)) / 2);
  } else {
    p.height = boxHeight;
    p.width = boxHeight * r;
    p.y = 0;
    p.x = double(roundHalfEven(boxWidth - p.width) / 2);
  }
  return p;
}

Placement ResizeGeometry::stretch(int boxWidth, int boxHeight) {
  return Placement{0, 0, double(boxWidth), double(boxHeight)};
}

std::optional<BoxPlan> ResizeGeometry::batchBox(const BatchSizeMode& mode, int w, int h) {
  if (w <= 0 || h <= 0) return std::nullopt;
  const double r = double(w) / double(h);
  double bw = 0, bh = 0;
  bool letterboxAllowed = false;
  switch (mode.mode) {
    case BatchSizeMode::LongestSide: {
      const auto s = parseNumber(mode.longSide);
      if (!s) return std::nullopt;
      const double side = std::floor(*s);
      if (w > h) {
        bw = side;
        bh = double(floorScaledSide(side / r));
      } else {
        bh = side;
        bw = double(floorScaledSide(r * side));
      }
      break;
    }
    case BatchSizeMode::WidthHeight: {
      const auto tw = parseNumber(mode.width);
      const auto th = parseNumber(mode.height);
      if (!tw || !th) return std::nullopt;
      bw = std::floor(*tw);
      bh = std::floor(*th);
      letterboxAllowed = true;
      break;
    }
    case BatchSizeMode::OneFactor: {
      const auto f = parseNumber(mode.factor);
      if (!f) return std::nullopt;
      bw = std::nearbyint(*f * w);
      bh = std::nearbyint(*f * h);
      break;
    }
    case BatchSizeMode::TwoFactors: {
      const auto fw = parseNumber(mode.widthFactor);
      const auto fh = parseNumber(mode.heightFactor);
      if (!fw || !fh) return std::nullopt;
      bw = std::nearbyint(*fw * w);
      bh = std::nearbyint(*fh * h);
      letterboxAllowed = true;
      break;
    }
    default:
      return std::nullopt;
  }
  if (!sideFits(bw) || !sideFits(bh)) return std::nullopt;
  return BoxPlan{int(bw), int(bh), letterboxAllowed};
}

bool ResizeGeometry::sideFits(double side) { return side >= 1 && side <= kMaxSide; }

}  // namespace mh::snapscale
