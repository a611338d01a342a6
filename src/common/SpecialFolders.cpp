// Where each named special folder lies on this desktop.
#include "SpecialFolders.h"

#include "platform/SystemFacts.h"

namespace mh {

// Each value is answered by one system:: query, and two pairs share an answer (StartMenu with
// StartMenuPrograms, SystemLibraries with SystemLibraries32); values without a case, such as
// Favourites or Cookies, fall to default.
QString SpecialFolderPath(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Desktop: return system::desktopFolder();
    case SpecialFolder::StartMenu:
    case SpecialFolder::StartMenuPrograms: return system::applicationsFolder();
    case SpecialFolder::Documents: return system::documentsFolder();
    case SpecialFolder::StartupPrograms: return system::autostartFolder();
    case SpecialFolder::Fonts: return system::fontsFolder();
    case SpecialFolder::DocumentTemplates: return system::templatesFolder();
    case SpecialFolder::ApplicationData: return system::applicationDataFolder();
    case SpecialFolder::Cache: return system::cacheFolder();
    case SpecialFolder::SystemLibraries:
    // A fixed path, not asked of the system, and with no final separator.
    case SpecialFolder::SystemLibraries32: return QStringLiteral("/usr/lib");
    case SpecialFolder::Temporary: return system::tempFolder();
    // This also catches a number cast to the enum that names no value, e.g. SpecialFolder(4),
    // which gives "".
    default: return {};
  }
}

}  // namespace mh
