#include "RecordDatabaseBuildWithRoles.h"

#include <optional>

#include "RecordSaver.h"
#include "billmodel/BillTemplateStore.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/StatisticRoleCode.h"
#include "common/DbFiles.h"

namespace mh {

QString RecordDatabaseBuildWithRoles::buildWithRoles(const QVector<StatisticRole>& roles) {
  // The roles are written first, in a transaction that commits only once
  // the record database is built: a refused or failed build leaves them as
  // they were, and a main database that cannot take them stops the build
  // before it starts.
  std::shared_ptr<dao::Database> db;
  std::optional<dao::Transaction> rolesWritten;
  try {
    db = OpenDataFile(mainDb_);
    rolesWritten.emplace(db->transaction());
    if (!BillTemplateStore::billTypeExistsIn(*db, tpl_.code))
      return BillTemplateStore::billTypeGoneText(tpl_.code) + QStringLiteral("，记录数据库未做任何修改。");
    for (int i = 0; i < roles.size(); ++i)
      db->execute(QStringLiteral("UPDATE shuxing SET StatRole=? WHERE [隶属票种]=? AND [字块序号]=?"),
                  {StatisticRoleCode(roles[i]).text(), tpl_.code, storedNumberOf(i)});
  } catch (const dao::Error& e) {
    return e.description();
  }
  host_.releaseRecordDatabase();
  request_.roles = roles;
  result_ = BuildRecordDatabase(request_);
  if (!result_.ok) return result_.error;
  try {
    rolesWritten->commit();
    db->close();
  } catch (const dao::Error& e) {
    return QStringLiteral("记录数据库已建好，但统计依据未能保存：") + e.description();
  }
  for (int i = 0; i < roles.size() && i < tpl_.count(); ++i) tpl_.block(storedNumberOf(i)).statRole = roles[i];
  return QString();
}

}  // namespace mh
