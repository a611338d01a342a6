#pragma once
// What the launcher's set-up shows the user while it works: a line of
// progress (the splash's) and a folder opened in the file manager when a
// component has to be put in place by hand.
#include <QString>

namespace mh::launcher {

class LauncherHost {
 public:
  virtual ~LauncherHost() = default;
  virtual void showProgress(const QString& text) = 0;
  // minimized: the folder is only offered, not brought to the front.
  virtual void openFolder(const QString& folder, bool minimized) = 0;
};

}  // namespace mh::launcher
