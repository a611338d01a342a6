#pragma once
// The named special folders of the desktop, by the classic names callers
// know them by.
#include <QString>

namespace mh {

// The classic special folders; their values are the classic codes (stored
// settings and old callers still speak of them by number).
enum class SpecialFolder : int {
  Desktop = 0,
  StartMenu = 2,
  Controls = 3,
  Documents = 5,
  Favourites = 6,
  StartupPrograms = 7,
  RecentDocuments = 8,
  SendTo = 9,
  StartMenuPrograms = 11,
  NetworkNeighbourhood = 19,
  Fonts = 20,
  DocumentTemplates = 21,
  ApplicationData = 26,
  PrinterNeighbourhood = 27,
  Cache = 32,
  Cookies = 33,
  History = 34,
  SystemLibraries = -10,
  SystemLibraries32 = -11,
  Temporary = -12,
};

// A special folder as the desktop session names it: the desktop, documents,
// fonts, document templates, application data and the cache; the start menu
// and its programs are the folder of the user's menu entries, start-up
// programs the autostart folder; the temporary folder (with a final
// separator); the system's own folders name the system's library folder.
// Folders without such a place on this desktop (favourites, recent
// documents, send-to, the network and printer neighbourhoods, cookies,
// history, the control panel) and every value without a name give "".
QString SpecialFolderPath(SpecialFolder folder);

}  // namespace mh
