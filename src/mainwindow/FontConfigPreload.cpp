// The system's font configuration read on a helper thread while the application object starts.
#include "FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

namespace mh {

FontConfigPreload::FontConfigPreload() : thread_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() { wait(); }

void FontConfigPreload::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace mh
