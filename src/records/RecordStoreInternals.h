#pragma once
// What the record store and its collaborators share: the record table's name,
// a value as its column stores it, a stored value as its column's kind reads
// it, the compiled query of a condition. Only their .cpp files include this.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include "RecordQuery.h"
#include "platform/DaoError.h"
#include "platform/DaoTypes.h"

namespace mh::record_store {

inline const QString kRecordTable = QStringLiteral("pj_rec");

// A value as its column stores it: a number text of more digits than a
// number column keeps is refused, like any text the column cannot take.
QVariant columnValue(const QVariant& given, const dao::ColumnInfo& column);
// A stored value as its column's kind reads it (dates as dates).
QVariant typedValue(const QVariant& stored, dao::ColumnKind kind);
QVector<dao::ColumnKind> kindsOf(const QList<dao::ColumnInfo>& columns);
CompiledQuery compiledOrThrow(const RecordQuery& query, const QList<dao::ColumnInfo>& columns);
// "?,?,..": n marks.
QString marks(int n);

}  // namespace mh::record_store
