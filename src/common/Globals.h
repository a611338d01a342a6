#pragma once
// The program-wide state of the main program, declared together in one place.
// Read and written only on the user-interface thread. Text starts as "",
// Booleans as false, numbers as 0.
#include <QString>
#include <QVector>

namespace mh {

// Start-up and the open bill type.
inline QString gMainDbPath;       // full path of the main database data/mhpy_bill.pr2
inline QString gCurrentBillCode;  // 票据代码 of the open bill type, "" = none
inline QString gSkinName;         // skin folder under skin/, "默认皮肤" when the setting is blank
inline bool gBillLocked = false;  // true = locked (record entry), false = unlocked (design)

// True while the attribute panel is being filled from a block, so its lists
// do not write their choice back into the block.
inline bool gFillingAttrPanel = false;

// Record entry.
inline QString gCorpMenuBlock;

// Administration.
inline QString gCurrentUserName;
inline QString gCurrentUserLevel;   // "9" privileged, "1" ordinary, "" nobody logged in
inline QString gExitChoice;         // "", "00", "01", "10", "11"
inline QString gBackupFolder;       // target folder of a backup ending in a separator, "" after a failure

}  // namespace mh
