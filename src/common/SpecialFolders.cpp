// The named special folders of the desktop, by their classic codes.
#include "SpecialFolders.h"

#include "platform/SystemFacts.h"

namespace mh {

QString SpecialFolderPath(int kind) {
  switch (kind) {
    case 0: return system::desktopFolder();
    case 2:
    case 11: return system::applicationsFolder();
    case 5: return system::documentsFolder();
    case 7: return system::autostartFolder();
    case 20: return system::fontsFolder();
    case 21: return system::templatesFolder();
    case 26: return system::applicationDataFolder();
    case 32: return system::cacheFolder();
    case -10:
    case -11: return QStringLiteral("/usr/lib");
    case -12: return system::tempFolder();
    default: return {};
  }
}

}  // namespace mh
