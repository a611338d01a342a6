// The grouped sums, counts and averages of reports over a bill type's record database, computed by the engine with a
// cancel that reaches into its work.
#include "RecordAggregator.h"

#include "ExactSum.h"

#include "RecordStoreInternals.h"

namespace mh {

using namespace record_store;

void RecordAggregator::aggregate(const AggregateRequest& request, const std::function<bool(const AggregateRow&)>& visit,
                                 const std::atomic_bool* cancel) const {
  const QList<dao::ColumnInfo> columns = store_.recordColumns();
  const CompiledAggregation compiled = CompileRecordAggregation(request, columns);
  if (!compiled.ok()) throw dao::Error(compiled.error);
  const auto kindOfBlock = [&](int block) {
    for (const dao::ColumnInfo& c : columns)
      if (c.name == RecordStore::columnName(block)) return c.kind;
    return dao::ColumnKind::Other;
  };
  const dao::ColumnKind rowKind = kindOfBlock(request.rowBlock);
  const dao::ColumnKind columnKind = kindOfBlock(request.columnBlock);
  const int keys = request.columnBlock != 0 ? 2 : 1;
  dao::Database& db = store_.connection();
  RegisterExactSum(db);
  // The grouping happens inside the first step of the statement, so a cancel
  // has to reach the engine itself, not only the loop over the groups.
  struct ProgressGuard {
    dao::Database* db;
    ~ProgressGuard() {
      if (db) db->watchProgress(0, {});
    }
  } guard{cancel ? &db : nullptr};
  if (cancel) db.watchProgress(10000, [cancel] { return !cancel->load(); });
  try {
    dao::Recordset rs = db.query(compiled.sql, compiled.params);
    AggregateRow row;
    row.values.resize(request.values.size());
    for (; !rs.eof(); rs.moveNext()) {
      row.rowKey = typedValue(rs.value(0), rowKind);
      if (keys == 2) row.columnKey = typedValue(rs.value(1), columnKind);
      for (int k = 0; k < request.values.size(); ++k) {
        const QVariant v = rs.value(keys + k);
        row.values[k] = v.typeId() == QMetaType::LongLong ? QVariant(v.toDouble()) : v;
      }
      if (keys == 2) {
        row.rowGroup = rs.value(keys + int(request.values.size())).toLongLong();
        row.columnGroup = rs.value(keys + int(request.values.size()) + 1).toLongLong();
      }
      if (!visit(row)) break;
    }
  } catch (const dao::Error&) {
    if (cancel && cancel->load()) return;
    throw;
  }
}

}  // namespace mh
