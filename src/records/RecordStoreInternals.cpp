// What the record store and its collaborators share: the record table's name, a value as its column stores it, a
// stored value as its column's kind reads it, the compiled query of a condition.
#include "RecordStoreInternals.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "DecimalNumber.h"

namespace mh::record_store {

namespace {

// Number columns hold binary doubles: beyond 15 significant digits a typed
// amount would come back rounded ("99999999999999999999" as 1E+20), so such
// a value is refused instead of being changed silently.
constexpr int kStoredNumberDigits = 15;

int digitsAt(const QString& s, int from, int count) {
  int n = 0;
  for (int i = from; i < from + count; ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// A DATE column's stored ISO text as a date, or with a time as a date and
// time; anything else as stored.
QVariant typedDate(const QVariant& stored) {
  if (stored.typeId() != QMetaType::QString) return stored;
  const QString s = stored.toString();
  if ((s.size() != 10 && s.size() != 19) || s[4] != u'-' || s[7] != u'-') return stored;
  const QDate date(digitsAt(s, 0, 4), digitsAt(s, 5, 2), digitsAt(s, 8, 2));
  if (!date.isValid()) return stored;
  if (s.size() == 10) return date;
  if (s[10] != u' ' || s[13] != u':' || s[16] != u':') return stored;
  const QTime time(digitsAt(s, 11, 2), digitsAt(s, 14, 2), digitsAt(s, 17, 2));
  return time.isValid() ? QVariant(QDateTime(date, time)) : stored;
}

}  // namespace

QVariant columnValue(const QVariant& given, const dao::ColumnInfo& column) {
  if (column.kind == dao::ColumnKind::Double && given.typeId() == QMetaType::QString) {
    const QString text = given.toString();
    const auto exact = DecimalNumber::parse(text);
    if (exact && exact->significantDigits() > kStoredNumberDigits)
      throw dao::Error(column.name + QStringLiteral("的值“") + text.trimmed().left(40) + QStringLiteral("”有") +
                       QString::number(exact->significantDigits()) + QStringLiteral("位有效数字，数量/金额最多保存") +
                       QString::number(kStoredNumberDigits) + QStringLiteral("位，没有保存；请减少位数后再保存"));
  }
  return dao::convertForColumn(given, column);
}

QVariant typedValue(const QVariant& stored, dao::ColumnKind kind) {
  if (!stored.isValid()) return stored;
  switch (kind) {
    case dao::ColumnKind::Date:
      return typedDate(stored);
    case dao::ColumnKind::Double:
      if (stored.typeId() == QMetaType::LongLong) return stored.toDouble();
      return stored;
    default:
      return stored;
  }
}

QVector<dao::ColumnKind> kindsOf(const QList<dao::ColumnInfo>& columns) {
  QVector<dao::ColumnKind> kinds;
  kinds.reserve(columns.size());
  for (const dao::ColumnInfo& c : columns) kinds << c.kind;
  return kinds;
}

CompiledQuery compiledOrThrow(const RecordQuery& query, const QList<dao::ColumnInfo>& columns) {
  CompiledQuery compiled = CompileRecordQuery(query, columns);
  if (!compiled.ok()) throw dao::Error(compiled.error);
  return compiled;
}

QString marks(int n) {
  QString m;
  m.reserve(2 * n);
  for (int i = 0; i < n; ++i) m += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
  return m;
}

}  // namespace mh::record_store
