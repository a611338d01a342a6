#pragma once
// What the grips work on: whoever keeps the current block and its view on
// the canvas tells the grips where that block is each time they are placed.
#include <QRect>

namespace mh {

// The current block as the grips need it: its rectangle in canvas pixels
// and its number (0 = none, the hidden template block).
struct GripBlock {
  QRect rect;
  int number = 0;
};

class GripBlockSource {
 public:
  virtual ~GripBlockSource() = default;

  virtual GripBlock currentGripBlock() const = 0;
};

}  // namespace mh
