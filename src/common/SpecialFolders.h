#pragma once
// The named special folders of the desktop, by their classic codes.
#include <QString>

namespace mh {

// A special folder by its classic code, as the desktop session names it:
// 0 desktop, 5 documents, 20 fonts, 21 document templates, 26 application
// data, 32 the cache; 2 and 11 (the start menu and its programs) are the
// folder of the user's menu entries, 7 (start-up programs) the autostart
// folder; -12 the temporary folder (with a final separator); -10 and -11 (the
// system's own folders) name the system's library folder. Codes without such
// a folder on this desktop (6 favourites, 8 recent documents, 9 send-to, 19
// and 27 the network and printer neighbourhoods, 33 cookies, 34 history) and
// every other code give "".
QString SpecialFolderPath(int kind);

}  // namespace mh
