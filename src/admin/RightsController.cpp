// What the rights dialog RightsDialog does, free of widgets: it lists the reservable actions with their state in the
// rights table and writes the operator's decisions back.
#include "RightsController.h"

#include <QDateTime>

#include "MainDatabase.h"
#include "RightsTable.h"
#include "platform/Dialogs.h"

namespace mh::admin {

bool RightsController::load() {
  // Emptied first, so a failed load never leaves items from an earlier call.
  items_.clear();
  const auto actions = ReadReservableActions(ReservableActionsPath());
  if (!actions) {
    dialogs().warn(QStringLiteral("找不到权限项目清单文件billcan.txt，无法设置权限！"));
    return false;
  }
  try {
    auto db = OpenMainDatabase();
    // Rows sharing an ID2 go before any state is read; each action is then ticked unless its first
    // row opens it.
    RemoveDuplicateRightsRows(*db);
    for (const QString& action : *actions) items_.append({action, !IsActionUnprotected(*db, action)});
  } catch (const dao::Error& e) {
    // Emptied again, so a database failure leaves no partial list.
    items_.clear();
    dialogs().error(dao::FailureText(e));
    return false;
  }
  return true;
}

QString RightsController::summary(int items, int reserved) {
  return QStringLiteral("已经成功设置了%1个项目，其中%2个项目为特权用户专享。").arg(items).arg(reserved);
}

bool RightsController::confirm(const QString& setterLabel) {
  int reserved = 0;
  // Taken once, so every row written by this confirmation carries the same time.
  const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d H:mm:ss"));
  try {
    auto db = OpenMainDatabase();
    auto tx = db->transaction();
    for (const RightsItem& item : items_) {
      if (item.reserved) ++reserved;
      // A reserved item gets setterLabel + "专享于" + the time, an open one setterLabel + "于" + the
      // time.
      const QString remark =
          setterLabel + (item.reserved ? QStringLiteral("专享于") : QStringLiteral("于")) + now;
      WriteRightsRow(*db, item.action, item.reserved, remark);
    }
    // Reached only after every row is written; an error before it skips the commit.
    tx.commit();
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return false;
  }
  // Shown only after the commit: e.g. 5 items with 2 ticked report 5 and 2.
  dialogs().info(summary(items_.size(), reserved), QStringLiteral("权限控制"));
  return true;
}

}  // namespace mh::admin
