#pragma once
// The named special folders of the desktop, by their classic codes.
#include <QString>

namespace mh {

// A special folder by its classic code: 0 desktop, 5 documents, 20 fonts,
// 26 application data, -12 the temporary folder (with a final separator);
// -10 and -11 (the system's own folders) name the system's library folder.
// Any other code gives "".
QString SpecialFolderPath(int kind);

}  // namespace mh
