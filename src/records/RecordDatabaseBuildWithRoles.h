#pragma once
// The statistics preparation's build for one save: each confirmation builds
// or extends the record database with the roles chosen, storing the record
// on screen into it, and stores the roles into shuxing and the open bill
// with it. A refused or failed build changes nothing, the roles included.
#include <QString>
#include <QVector>

#include "RecordDatabaseBuilder.h"
#include "StatisticRolesBuild.h"
#include "billmodel/BillTemplate.h"

namespace mh {

class RecordSaveHost;

class RecordDatabaseBuildWithRoles final : public StatisticRolesBuild {
 public:
  // request: the mode, the files and the record to store (its roles are
  // the ones confirmed); mainDb: where shuxing is. tpl, host and the
  // request's record must outlive this object.
  RecordDatabaseBuildWithRoles(BillTemplate& tpl, RecordSaveHost& host, QString mainDb, RecordDatabaseBuild request)
      : tpl_(tpl), host_(host), mainDb_(std::move(mainDb)), request_(std::move(request)) {}

  QString buildWithRoles(const QVector<StatisticRole>& roles) override;
  // The last build's result.
  const RecordDatabaseBuildResult& result() const { return result_; }

 private:
  BillTemplate& tpl_;
  RecordSaveHost& host_;
  QString mainDb_;
  RecordDatabaseBuild request_;
  RecordDatabaseBuildResult result_;
};

}  // namespace mh
