// One tick of the slide-in timers that bring the alignment and nudge bars down into view: the bar moves down by 0, 1,
// 2, 3 ...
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
