#pragma once
// The program-wide state of the main program, declared together in one place.
// Read and written only on the user-interface thread. Text starts as "",
// Booleans as false, numbers as 0.
#include <QString>
#include <QVector>

namespace mh {

// Start-up.
inline QString gMainDbPath;       // full path of the main database data/mhpy_bill.pr2
inline QString gSkinName;         // skin folder under skin/, "默认皮肤" when the setting is blank

// Administration.
inline QString gCurrentUserName;
inline QString gCurrentUserLevel;   // "9" privileged, "1" ordinary, "" nobody logged in
inline QString gExitChoice;         // "", "00", "01", "10", "11"
inline QString gBackupFolder;       // target folder of a backup ending in a separator, "" after a failure

}  // namespace mh
