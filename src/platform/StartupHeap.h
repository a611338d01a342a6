#pragma once
// The heap the program starts on. Starting the window touches some thirty
// megabytes of fresh memory (decoded pictures, widgets, the font list), and
// on a virtual machine each first touch of a 4 KiB page is a costly trap
// (10-15 microseconds here). During start-up the heap is reserved in one
// piece and backed by 2 MiB pages where the kernel allows it; once the window
// is up, the heap gives back what it does not use as usual. Threads share
// the one heap.
namespace mh {

class StartupHeap {
 public:
  // Call first in main(), before the application object allocates.
  static void reserveWithLargePages();
  // Call once the first window is painted.
  static void settle();
};

}  // namespace mh
