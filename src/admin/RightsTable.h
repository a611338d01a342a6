#pragma once
// The rights table canshu, read and written by column position:
// 0 ID, 1 动作名称, 2 ID2, 3 OpenSeal, 4 RightsRemark.
//
// An action is open to every operator exactly when the first row carrying
// its name holds in OpenSeal the seal (ParamDigest) of its own ID2. No row,
// "N", or a seal that does not match (a copied or hand-edited row) means
// reserved to privileged operators.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/DaoDatabase.h"

namespace mh::admin {

// Name of the row that waives the start-up login password when open.
inline constexpr const char* kLoginWaiverAction = "禁用登录口令";

// True when a row with this ID2 and OpenSeal opens its action. A blank ID2
// never does: its seal would be blank too.
bool IsRowOpen(const QString& id2, const QString& openSeal);

// True when the rights table opens the action to every operator.
bool IsActionUnprotected(dao::Database& db, const QString& action);

// True when the start-up login asks for no password.
bool IsLoginWaived(dao::Database& db);

// A 7-digit ID2 (1000000..9999999) that no row of canshu carries yet.
QString NewRightsRowId(dao::Database& db);

// Of every group of rows that share an ID2, deletes all but the one with the
// lowest ID. Returns the rows deleted.
int RemoveDuplicateRightsRows(dao::Database& db);

// Writes the decision for one action into its first row (adding one when
// there is none), with a new ID2: sealed when open, "N" when reserved.
void WriteRightsRow(dao::Database& db, const QString& action, bool reserved, const QString& remark);

// The reservable actions: the lines of the GBK file, trimmed, blank lines
// skipped, in file order. nullopt when the file cannot be read.
std::optional<QStringList> ReadReservableActions(const QString& path);

// billcan.txt in the program folder.
QString ReservableActionsPath();

}  // namespace mh::admin
