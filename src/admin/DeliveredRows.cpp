// The operator and rights rows the main database is delivered with.
#include "DeliveredRows.h"

#include "Digests.h"
#include "InitialPassword.h"
#include "Operators.h"
#include "RightsTable.h"

namespace mh::admin {

// Built once on first call and shared by every caller: six everyday bill actions open, the other
// twelve reserved, eighteen in all.
const QList<GatedAction>& GatedActions() {
  // Entering, printing and looking at bills stays open on a new
  // installation; changing bill types, templates, backups, operators and
  // signatures is reserved to privileged operators.
  static const QList<GatedAction> actions = {
      {ProtectedAction::BillSetupWizard, true},
      {ProtectedAction::BillPreview, true},
      {ProtectedAction::BatchPrint, true},
      {ProtectedAction::QueryConditions, true},
      {ProtectedAction::ReportWizard, true},
      {ProtectedAction::FinalPrint, true},
      {ProtectedAction::StartNumberChange, false},
      {ProtectedAction::BillPictureChange, false},
      {ProtectedAction::BillTypeDelete, false},
      {ProtectedAction::CategoryDelete, false},
      {ProtectedAction::TemplateImport, false},
      {ProtectedAction::TemplateExport, false},
      {ProtectedAction::Backup, false},
      {ProtectedAction::Restore, false},
      {ProtectedAction::OperatorSettings, false},
      {ProtectedAction::OrganisationSettings, false},
      {ProtectedAction::SignatureChange, false},
      {ProtectedAction::SignatureClear, false},
  };
  return actions;
}

// Each write is guarded by its own lookup (FindOperator for the operator, hasRow for each rights
// row), so a row already present is kept as it is, even when its settings differ from the
// delivered ones.
void SeedDeliveredRows(dao::Database& db) {
  const QString admin = QString::fromUtf8(kDeliveredAdminName);
  if (!FindOperator(db, admin)) {
    // The password is stored through MakeStoredPassword, so it holds four random prefix symbols
    // and a salted hash, never the initial password itself.
    db.execute(QStringLiteral("INSERT INTO usr ([姓名],[UserSex],[StoredPassword],[权限标志],[UserPhone],[UserMemo])"
                              " VALUES (?,?,?,?,?,?)"),
               {admin, QStringLiteral("1"), MakeStoredPassword(InitialAdminPassword()), QStringLiteral("9"),
                QString(), QString()});
  }
  // Counts rows whose action name matches exactly; any count above zero means present, so
  // duplicate rows are also left alone.
  const auto hasRow = [&db](const QString& action) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM canshu WHERE [动作名称]=?"), {action}).toLongLong() > 0;
  };
  for (const GatedAction& a : GatedActions()) {
    const QString action = ActionText(a.action);
    if (hasRow(action)) continue;
    // The second argument is the negation of openWhenDelivered: Backup (false) is written with
    // true and the reserved remark, BillPreview (true) with false and the open remark.
    WriteRightsRow(db, action, !a.openWhenDelivered,
                   a.openWhenDelivered ? QStringLiteral("出厂设置:开放") : QStringLiteral("出厂设置:特权用户专享"));
  }
  const QString waiver = QString::fromUtf8(kLoginWaiverAction);
  // The login row is not one of GatedActions, so it is checked and written here with a plain
  // INSERT of literal values rather than through WriteRightsRow.
  if (!hasRow(waiver)) {
    db.execute(QStringLiteral("INSERT INTO canshu ([动作名称],[ID2],[OpenSeal],[RightsRemark]) VALUES (?,?,?,?)"),
               {waiver, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("禁止验证登录")});
  }
}

}  // namespace mh::admin
