// The dialog facade of the snapscale program itself, which links no
// graphical library: the windowed part (and every other program) has the
// full facade with the Qt dialogs from the platform library. Here no backend
// installed means standard error; a conversion installs its own.
#include <memory>

#include "ConsoleDialogs.h"
#include "platform/Dialogs.h"

namespace mh {

namespace {
std::shared_ptr<Dialogs>& backend() {
  static std::shared_ptr<Dialogs> b;
  return b;
}
}  // namespace

Dialogs& Dialogs::instance() {
  if (backend()) return *backend();
  static snapscale::ConsoleDialogs console;
  return console;
}

void Dialogs::install(std::shared_ptr<Dialogs> b) { backend() = std::move(b); }

std::shared_ptr<Dialogs> Dialogs::installed() { return backend(); }

}  // namespace mh
