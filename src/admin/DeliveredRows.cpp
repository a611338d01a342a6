#include "DeliveredRows.h"

#include "Digests.h"
#include "InitialPassword.h"
#include "Operators.h"
#include "RightsTable.h"

namespace mh::admin {

const QList<GatedAction>& GatedActions() {
  // Entering, printing and looking at bills stays open on a new
  // installation; changing bill types, templates, backups, operators and
  // signatures is reserved to privileged operators.
  static const QList<GatedAction> actions = {
      {"运行票据设置向导", "*运行票据设置向导，需要验证权限", true},
      {"票据预览功能", "*票据预览，需要验证权限", true},
      {"批量打印功能", "*批量打印功能，需要验证权限", true},
      {"设置查询条件", "*设置查询条件，需要验证权限", true},
      {"运行报表设置向导", "*运行报表设置向导，需要验证权限", true},
      {"正式打印功能", "*正式打印功能，需要验证权限", true},
      {"号码控制起始号修改", "*号码控制起始号修改，需要验证权限", false},
      {"修改删除票据图片", "*修改删除票据图片，需要验证权限", false},
      {"删除票据品种", "*删除票据品种，需要验证权限", false},
      {"删除票据大类", "*删除票据大类，需要验证权限", false},
      {"票据导入", "*票据导入，需要验证权限", false},
      {"票据导出", "*票据导出，需要验证权限", false},
      {"软件备份", "*软件备份功能，需要验证权限", false},
      {"软件恢复", "*软件恢复功能，需要验证权限", false},
      {"用户信息与登录设置", "*用户信息与登录设置，需要验证权限", false},
      {"公司LOGO等信息设定", "*公司LOGO等信息设定，需要验证权限", false},
      {"更换电子签名图", "*更换电子签名图，需要验证权限", false},
      {"清除电子签名图", "*清除电子签名图，需要验证权限", false},
  };
  return actions;
}

void SeedDeliveredRows(dao::Database& db) {
  const QString admin = QString::fromUtf8(kDeliveredAdminName);
  if (!FindOperator(db, admin)) {
    db.execute(QStringLiteral("INSERT INTO usr ([姓名],[UserSex],[StoredPassword],[权限标志],[UserPhone],[UserMemo])"
                              " VALUES (?,?,?,?,?,?)"),
               {admin, QStringLiteral("1"), MakeStoredPassword(InitialAdminPassword()), QStringLiteral("9"),
                QString(), QString()});
  }
  const auto hasRow = [&db](const QString& action) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM canshu WHERE [动作名称]=?"), {action}).toLongLong() > 0;
  };
  for (const GatedAction& a : GatedActions()) {
    const QString action = QString::fromUtf8(a.action);
    if (hasRow(action)) continue;
    WriteRightsRow(db, action, !a.openWhenDelivered,
                   a.openWhenDelivered ? QStringLiteral("出厂设置:开放") : QStringLiteral("出厂设置:特权用户专享"));
  }
  const QString waiver = QString::fromUtf8(kLoginWaiverAction);
  if (!hasRow(waiver)) {
    db.execute(QStringLiteral("INSERT INTO canshu ([动作名称],[ID2],[OpenSeal],[RightsRemark]) VALUES (?,?,?,?)"),
               {waiver, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("禁止验证登录")});
  }
}

}  // namespace mh::admin
