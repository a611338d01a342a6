#pragma once
// Lengths of the program. Text blocks and paper sizes are kept in millimetres,
// the design canvas works in screen pixels and window layout in twips
// (1/1440 inch). Every conversion between them happens here, so the canvas,
// the rulers, the grips and the print routine agree to the pixel.
//
// Millimetres become pixels as mm * 1440 / 25.4 / twips-per-pixel, with the
// horizontal twips per pixel for left edges and widths and the vertical one
// for top edges and heights, in single precision: at 96 dpi 1 mm = 3.7795 px
// and 210 mm = 793.70 px. A real turned into whole pixels is rounded to the
// nearest whole number, halves to the even neighbour.
#include <compare>

namespace mh {

// Rounds to the nearest whole number, halves to the even neighbour
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2).
int roundHalfEven(double value);

// Dots per inch across and down of a drawing surface.
struct Resolution {
  double dpiX = 96.0;
  double dpiY = 96.0;

  // Twips per pixel across and down (15 at 96 dpi, 12 at 120 dpi).
  float twipsPerPixelX() const;
  float twipsPerPixelY() const;

  static Resolution uniform(double dpi) { return Resolution{dpi, dpi}; }
  // The logical resolution of the primary screen; 96 dpi when there is no
  // screen (no application object yet).
  static Resolution screen();
};

// A length, held in millimetres.
class Distance {
 public:
  constexpr Distance() = default;

  static constexpr Distance fromMm(double mm) { return Distance(mm); }
  // The inverse of pixelsX / pixelsY (single precision). The resolution is
  // always named: a printer, a PDF and the screen each have their own, and
  // print code must never fall back to the screen's by accident.
  static Distance fromPixelsX(double pixels, const Resolution& res);
  static Distance fromPixelsY(double pixels, const Resolution& res);

  constexpr double mm() const { return mm_; }
  double twips() const;
  double points() const;
  double inches() const;

  // Canvas pixels across (left edges, widths) and down (top edges, heights),
  // unrounded, single precision.
  float pixelsX(const Resolution& res) const;
  float pixelsY(const Resolution& res) const;
  // The same as whole pixels, halves to even.
  int wholePixelsX(const Resolution& res) const;
  int wholePixelsY(const Resolution& res) const;

  constexpr Distance operator+(Distance o) const { return Distance(mm_ + o.mm_); }
  constexpr Distance operator-(Distance o) const { return Distance(mm_ - o.mm_); }
  constexpr Distance operator*(double f) const { return Distance(mm_ * f); }
  constexpr Distance operator/(double f) const { return Distance(mm_ / f); }
  constexpr auto operator<=>(const Distance&) const = default;

 private:
  constexpr explicit Distance(double mm) : mm_(mm) {}
  double mm_ = 0.0;
};

// Window layout: twips and pixels of the screen (or of the given resolution).
// Whole pixels are rounded halves to even.
int twipsToPixelsX(double twips, const Resolution& res = Resolution::screen());
int twipsToPixelsY(double twips, const Resolution& res = Resolution::screen());
double pixelsToTwipsX(double pixels, const Resolution& res = Resolution::screen());
double pixelsToTwipsY(double pixels, const Resolution& res = Resolution::screen());

}  // namespace mh
