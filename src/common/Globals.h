#pragma once
// The program-wide state of the main program, declared together in one place.
// Read and written only on the user-interface thread. Text starts as "",
// Booleans as false, numbers as 0.
#include <QString>
#include <QVector>

namespace mh {

// Start-up and the open bill type.
inline QString gCurrentBillCode;  // 票据代码 of the open bill type, "" = none
inline bool gBillLocked = false;  // true = locked (record entry), false = unlocked (design)

// True while the attribute panel is being filled from a block, so its lists
// do not write their choice back into the block.
inline bool gFillingAttrPanel = false;

// Record entry.
inline QString gCorpMenuBlock;

}  // namespace mh
