#pragma once
// Facts about the computer and the user that the program shows or files by.
#include <QString>

namespace mh::system {

// The login name of the user running the program, "" when the system knows none.
QString userName();

// "64" on a 64-bit system, else "32".
QString bitness();

// Folders of the user's desktop session, without a trailing separator.
QString desktopFolder();
QString documentsFolder();
QString applicationDataFolder();
QString fontsFolder();
// The user's menu entries (desktop files), ~/.local/share/applications.
QString applicationsFolder();
// Programs started with the desktop session, ~/.config/autostart.
QString autostartFolder();
// New-document templates, the XDG templates folder (~/Templates).
QString templatesFolder();
// The user's cache, ~/.cache.
QString cacheFolder();
// The temporary folder, with a trailing separator.
QString tempFolder();

}  // namespace mh::system
