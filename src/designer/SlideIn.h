#pragma once
// One tick of the slide-in timers that bring the alignment and nudge bars
// down into view: the bar moves down by 0, 1, 2, 3 ... pixels per tick; the
// tick that finds its top below the frame's top edge stops the timer.
namespace mh {

struct SlideTick {
  int top = 0;        // the bar's new top
  int step = 0;       // the step counter afterwards
  bool stop = false;  // the timer is switched off
};

SlideTick NextSlideTick(int top, int step);

}  // namespace mh
