#include "MainHooks.h"

#include <QDebug>
#include <QSet>

namespace mh {

void NoteUnconnected(const char* hookName) {
  static QSet<QByteArray> noted;
  if (noted.contains(hookName)) return;
  noted.insert(hookName);
  qInfo("main window: %s is not connected in this build", hookName);
}

}  // namespace mh
