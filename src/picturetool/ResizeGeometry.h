#pragma once
// The arithmetic of the picture tool's sizes: how a target box and the place
// of the picture inside it follow from the source size and the user's numbers.
// Pure functions, free of any picture library.
#include <QString>
#include <optional>

namespace mh::snapscale {

// The four size modes of the batch conversion and the texts of their boxes,
// exactly as the user typed them.
struct BatchSizeMode {
  enum Mode { LongestSide = 1, WidthHeight = 2, OneFactor = 3, TwoFactors = 4 };
  int mode = LongestSide;
  QString longSide;      // mode 1, pixels
  QString width;         // mode 2, pixels
  QString height;
  QString factor;        // mode 3
  QString widthFactor;   // mode 4
  QString heightFactor;
};

// Where the picture lands inside its box, in box pixels.
struct Placement {
  double x = 0, y = 0, width = 0, height = 0;
};

// The box a picture is drawn into, and whether blank edges may be filled.
struct BoxPlan {
  int width = 0;
  int height = 0;
  bool letterboxAllowed = false;
};

class ResizeGeometry {
 public:
  // The longest side a picture of the tool may have: the most a JPEG file
  // can hold, and far beyond what fits a screen or a page.
  static constexpr int kMaxSide = 65500;

  // True when side is a whole number of pixels from 1 to kMaxSide.
  static bool sideFits(double side);

  // A number as the user typed it (blanks around it allowed, "." or the
  // locale's decimal mark); nullopt when the text is no number.
  static std::optional<double> parseNumber(const QString& text);

  // Nearest whole number, a half going to the even neighbour.
  static qint64 roundHalfEven(double value);

  // The largest whole number not above value. Sizes come out of quotients
  // such as 29 / 100 * 100, which binary doubles hold a hair below the whole
  // number they stand for; those are taken as that whole number.
  static qint64 floorSize(double value);

  // A side that follows from a source side by scaling, rounded down: never
  // below one pixel while the scale is above zero, so a 999 x 1 picture made
  // 300 pixels wide stays one pixel high.
  static qint64 floorScaledSide(double value);

  // The picture w x h letterboxed into a box W x H: a relatively wider
  // picture spans the width with bands above and below, any other the height
  // with bands left and right.
  static Placement letterbox(int w, int h, int boxWidth, int boxHeight);

  // The picture stretched over the whole box.
  static Placement stretch(int boxWidth, int boxHeight);

  // The box of a batch mode for a picture w x h; nullopt when a box text is no
  // number or the box would be empty.
  static std::optional<BoxPlan> batchBox(const BatchSizeMode& mode, int w, int h);
};

}  // namespace mh::snapscale
