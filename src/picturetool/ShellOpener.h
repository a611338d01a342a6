#pragma once
// Opens a file or folder with the desktop's default application (the report,
// the output folder, a converted picture). Tests put a recorder in its place
// so nothing is launched.
#include <QString>
#include <functional>

namespace mh::snapscale {

class ShellOpener {
 public:
  using Handler = std::function<bool(const QString& path)>;

  // True when the desktop accepted the request.
  static bool open(const QString& path);
  // The same for a web address.
  static bool openAddress(const QString& address);

  // Replaces the desktop's opener; an empty handler brings it back.
  static void setHandler(Handler handler);
};

}  // namespace mh::snapscale
