// The statistics preparation's build for one save: each confirmation builds or extends the record database with the
// roles chosen, storing the record on screen into it, and stores the roles into shuxing and the open bill with it.
#include "RecordDatabaseBuildWithRoles.h"

#include <optional>

#include "RecordSaver.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/StatisticRoleCode.h"
#include "common/DbFiles.h"

namespace mh {

namespace {

const QString kStoreRole = QStringLiteral("UPDATE shuxing SET StatRole=? WHERE [隶属票种]=? AND [字块序号]=?");

}  // namespace

QString RecordDatabaseBuildWithRoles::buildWithRoles(const QVector<StatisticRole>& roles) {
  // Both files are taken before anything is made. The roles are written in
  // a transaction on the main database that holds it whole from its start,
  // so no other program's read can make its commit fail once the record
  // database is built; it commits just before the rebuilt file takes the
  // old one's place (or the added columns commit). A main database another
  // program holds stops the build before it starts; a refused or failed
  // build leaves the roles as they were.
  std::shared_ptr<dao::Database> db;
  std::optional<dao::Transaction> rolesWritten;
  QVariantList before;
  try {
    db = OpenDataFile(mainDb_);
    rolesWritten.emplace(db->transaction(dao::TransactionLock::Exclusive));
    if (!BillTemplateStore::billTypeExistsIn(*db, tpl_.code))
      return BillTemplateStore::billTypeGoneText(tpl_.code) + QStringLiteral("，记录数据库未做任何修改。");
    for (int i = 0; i < roles.size(); ++i) {
      before << db->scalar(QStringLiteral("SELECT StatRole FROM shuxing WHERE [隶属票种]=? AND [字块序号]=?"),
                           {tpl_.code, storedNumberOf(i)});
      db->execute(kStoreRole, {StatisticRoleCode(roles[i]).text(), tpl_.code, storedNumberOf(i)});
    }
  } catch (const dao::Error& e) {
    return e.description();
  }
  host_.releaseRecordDatabase();
  RecordDatabaseBuild request = request_;
  request.roles = roles;
  bool rolesStored = false;
  request.beforePlacing = [&]() -> QString {
    try {
      rolesWritten->commit();
      rolesStored = true;
      return QString();
    } catch (const dao::Error& e) {
      return QStringLiteral("统计依据未能保存（") + e.description() + QStringLiteral("），记录数据库未做任何修改");
    }
  };
  result_ = BuildRecordDatabase(request);
  if (!result_.ok) {
    // The last step failed after the roles went in: they are put back.
    if (rolesStored) {
      try {
        dao::Transaction putBack = db->transaction();
        for (int i = 0; i < before.size(); ++i) db->execute(kStoreRole, {before[i], tpl_.code, storedNumberOf(i)});
        putBack.commit();
      } catch (const dao::Error& e) {
        result_.error += QStringLiteral("\r\n统计依据已保存为新的设置，未能恢复原样：") + e.description();
      }
    }
    db->close();
    return result_.error;
  }
  db->close();
  for (int i = 0; i < roles.size() && i < tpl_.count(); ++i) tpl_.block(storedNumberOf(i)).statRole = roles[i];
  return QString();
}

}  // namespace mh
