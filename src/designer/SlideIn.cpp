#include "SlideIn.h"

namespace mh {

SlideTick NextSlideTick(int top, int step) {
  SlideTick tick;
  if (top > 0) {
    tick.stop = true;
    step = 0;
  }
  tick.top = top + step;
  tick.step = step + 1;
  return tick;
}

}  // namespace mh
