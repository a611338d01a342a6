#pragma once
// The system's font configuration read on a helper thread while the
// application object starts. Reading it (some fifty XML files) is the largest
// single part of drawing the first text; nothing before the font set-up
// needs it. fontconfig guards its own start, so a font used before wait()
// is still drawn right, only without the gain.
#include <thread>

namespace mh {

class FontConfigPreload {
 public:
  FontConfigPreload();
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Waits until the configuration is read; call before the font set-up.
  void wait();

 private:
  std::thread thread_;
};

}  // namespace mh
