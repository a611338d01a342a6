// Opens a file or folder with the desktop's default application (the report, the output folder, a converted picture).
#include "ShellOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace mh::snapscale {

namespace {
ShellOpener::Handler& handler() {
  static ShellOpener::Handler h;
  return h;
}
}  // namespace

bool ShellOpener::open(const QString& path) {
  if (handler()) return handler()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool ShellOpener::openAddress(const QString& address) {
  if (handler()) return handler()(address);
  return QDesktopServices::openUrl(QUrl(address));
}

void ShellOpener::setHandler(Handler h) { handler() = std::move(h); }

}  // namespace mh::snapscale
