#pragma once
// The auto modes a text block can be given in the designer: the items of the
// auto-mode list, which item shows a code, and what choosing an item makes of
// a block's code. Free of widgets.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "billmodel/AutoModeCode.h"

namespace mh {

class BillTemplate;

// The 15 items of the auto-mode list, "0.无自动" to "G.电子签名专用".
const QStringList& AutoModeItems();
// The 3 items of the statistic-role list.
const QStringList& StatRoleItems();

// The list index of a mode: "0".."7" -> 0..7, "A".."G" -> 8..14; -1 for
// Unknown.
int AutoModeListIndex(AutoMode mode);
// The list index of a code's mode (exact case); -1 for an empty code.
int AutoModeListIndex(const AutoModeCode& code);

// What the auto-mode overview says of a code: "未设置" for "0", the list item
// of "1".."7" and "A".."G", "" for anything else.
QString AutoModeExplanation(const AutoModeCode& code);

// The id of a new photo: the date as yyyyMMdd, hour, minute and second
// without leading zeros, then the random number (100000..999999).
QString MakePhotoId(const QDateTime& now, int random);

// Choosing the item of mode for block cur of bill.
struct AutoModeChoice {
  QString code;     // the block's new code (its old one when refused)
  QString refusal;  // the warning for a refused "C", "D" or "E"; "" = accepted
};
// "0" gives "0/0"; "1".."7", "A", "B" keep the parameters of a code of the
// same letter, else letter + "/0"; "C" gives "C/1/" + numberValue, "D"
// "D/1/" + the first part name, "E" "E/1/", unless another block's code
// already has that letter; "F" keeps a photo code or gives "F/1/" + photoId.
// "G" is decided by the signature check and is not handled here.
AutoModeChoice ChooseAutoMode(const BillTemplate& bill, int cur, AutoMode mode, const QString& numberValue,
                              const QString& photoId);

}  // namespace mh
