#include "MainHooks.h"

#include <QDebug>
#include <QSet>

#include "platform/Dialogs.h"

namespace mh {

void NoteUnconnected(const char* hookName) {
  static QSet<QByteArray> noted;
  if (noted.contains(hookName)) return;
  noted.insert(hookName);
  qInfo("main window: %s is not connected in this build", hookName);
}

void TellUnconnected(const char* hookName) {
  NoteUnconnected(hookName);
  // A command that does nothing visible looks like a fault of the program.
  dialogs().info(QString::fromUtf8(kUnconnectedText));
}

}  // namespace mh
