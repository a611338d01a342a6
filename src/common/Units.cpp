// Lengths of the program.
#include "Units.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace mh {

namespace {
// Kept in float so the pixel conversions below stay in single precision.
constexpr float kTwipsPerInch = 1440.0f;
constexpr float kMmPerInch = 25.4f;
}  // namespace

// Floor, then look at the fraction: 2.5 has floor 2 and fraction 0.5, and 2 is even, so 2; 3.5 has
// odd floor 3, so 4; -1.5 has floor -2 and fraction 0.5, and -2 is even, so -2.
int roundHalfEven(double value) {
  const double floorValue = std::floor(value);
  const double diff = value - floorValue;
  double result = floorValue;
  if (diff > 0.5) {
    result = floorValue + 1.0;
  } else if (diff == 0.5) {
    // A true half goes to the even neighbour.
    result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
  }
  return static_cast<int>(result);
}

float Resolution::twipsPerPixelX() const { return kTwipsPerInch / static_cast<float>(dpiX); }
float Resolution::twipsPerPixelY() const { return kTwipsPerInch / static_cast<float>(dpiY); }

// Without an application object or a primary screen, the default 96 dpi stands.
Resolution Resolution::screen() {
  if (qGuiApp == nullptr) return Resolution{};
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Resolution{};
  return Resolution{screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}


// The canvas conversion runs in single precision, so the pixel positions of
// blocks, rulers and grips come out the same wherever they are computed.
Distance Distance::fromPixelsX(double pixels, const Resolution& res) {
  // At 96 dpi (15 twips per pixel), 3.7795 px * 15 * 25.4 / 1440 gives 1.0 mm.
  return Distance(static_cast<float>(pixels) * res.twipsPerPixelX() * kMmPerInch / kTwipsPerInch);
}
Distance Distance::fromPixelsY(double pixels, const Resolution& res) {
  return Distance(static_cast<float>(pixels) * res.twipsPerPixelY() * kMmPerInch / kTwipsPerInch);
}

// These run in double precision, unlike the pixel conversions.
double Distance::twips() const { return mm_ * 1440.0 / 25.4; }
double Distance::points() const { return mm_ * 72.0 / 25.4; }
double Distance::inches() const { return mm_ / 25.4; }

float Distance::pixelsX(const Resolution& res) const {
  // At 96 dpi, 210 mm * 1440 / 25.4 / 15 gives 793.70 px.
  return static_cast<float>(mm_) * kTwipsPerInch / kMmPerInch / res.twipsPerPixelX();
}
float Distance::pixelsY(const Resolution& res) const {
  return static_cast<float>(mm_) * kTwipsPerInch / kMmPerInch / res.twipsPerPixelY();
}
// The float is widened and rounded, so 793.70 px becomes 794.
int Distance::wholePixelsX(const Resolution& res) const { return roundHalfEven(pixelsX(res)); }
int Distance::wholePixelsY(const Resolution& res) const { return roundHalfEven(pixelsY(res)); }

int twipsToPixelsX(double twips, const Resolution& res) {
  // At 96 dpi, 100 twips / 15 is 6.667, which rounds to 7.
  return roundHalfEven(static_cast<float>(twips) / res.twipsPerPixelX());
}
int twipsToPixelsY(double twips, const Resolution& res) {
  return roundHalfEven(static_cast<float>(twips) / res.twipsPerPixelY());
}
// Unrounded: at 96 dpi, 7 px gives 105 twips.
double pixelsToTwipsX(double pixels, const Resolution& res) { return pixels * res.twipsPerPixelX(); }
double pixelsToTwipsY(double pixels, const Resolution& res) { return pixels * res.twipsPerPixelY(); }

}  // namespace mh
