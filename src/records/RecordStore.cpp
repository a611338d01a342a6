// The record database of one bill type (data/data_<code>.dat): its records as BillRecord values and the pictures of
// its photo blocks.
#include "RecordStore.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>
#include <QSet>
#include <cmath>
#include <optional>
#include <vector>

#include "RecordStoreInternals.h"
#include "common/DbFiles.h"

namespace mh {

using namespace record_store;

namespace {

// Builds a record from the row the recordset stands on, so callers that query by one ID get either
// that row or an empty record.
BillRecord recordFrom(const dao::Recordset& rs) {
  BillRecord record;
  // No row (an ID not in the file, or an empty table) gives the default record: id 0 and no texts,
  // which callers test for.
  if (rs.eof()) return record;
  record.id = rs.value(0).toLongLong();
  // Column 0 is the ID, column c block c.
  record.texts.reserve(rs.columnCount() - 1);
  for (int c = 1; c < rs.columnCount(); ++c) record.texts.append(RecordStore::valueText(rs.value(c)));
  return record;
}

}  // namespace

// Shared by every copy of a store through the shared pointer, so the file closes when the last
// copy holding it goes.
struct RecordStore::Connection {
  std::shared_ptr<dao::Database> db;
  ~Connection() {
    if (db) db->close();
  }
};

RecordStore::RecordStore(QString path, QString billCode)
    : path_(std::move(path)), code_(std::move(billCode)), connection_(std::make_shared<Connection>()) {}

// Resetting the pointer after closing makes the next db() call open the file again instead of
// using the closed handle.
void RecordStore::release() const {
  if (connection_->db) connection_->db->close();
  connection_->db.reset();
}

bool RecordStore::isConnected() const { return connection_->db && connection_->db->isOpen(); }

// Opens lazily: a missing handle or one closed from outside is replaced by a fresh OpenDataFile,
// and every copy then uses that new handle because they share the Connection.
dao::Database& RecordStore::db(int openingWaitMs) const {
  if (!connection_->db || !connection_->db->isOpen()) connection_->db = OpenDataFile(path_, openingWaitMs);
  return *connection_->db;
}

// Each '%', '_' or '\' is prefixed with '\', then the whole is wrapped in '%'. For example "50%"
// becomes "%50\%%", which LIKE with ESCAPE '\' matches only where "50%" literally occurs.
QString ContainsPattern(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 4);
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// An empty path is never a file, so a store made without a path reports false without touching the
// disk.
bool RecordStore::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

QString RecordStore::columnName(int block) {
  return QStringLiteral("第") + QString::number(block) + QStringLiteral("列");
}

// Doubles need care because a number column hands back whole values as double.
QString RecordStore::valueText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::Double) {
    const double d = value.toDouble();
    // Whole values below 1e15 print as integers: 3.0 gives "3". A value of 1e15 or more, or a
    // fractional one like 2.5, falls to the 'g' form below, giving "1e+15" and "2.5".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
    return QString::number(d, 'g', 15);
  }
  return value.toString();
}

// Every reader and writer goes through this, so a file without the record table fails with one
// message naming the file rather than with an engine error later.
QList<dao::ColumnInfo> RecordStore::recordColumns() const {
  QList<dao::ColumnInfo> columns = db().columns(kRecordTable);
  if (columns.isEmpty()) throw dao::Error(QStringLiteral("记录数据库") + path_ + QStringLiteral("中没有记录表pj_rec"));
  return columns;
}

// The first column is the ID, so five columns mean four blocks.
int RecordStore::blockColumnCount() const { return int(recordColumns().size()) - 1; }

BillRecord RecordStore::recordById(qint64 id) const {
  if (id != 0) return recordByIdIn(db(), id);
  // With id 0 the highest ID is taken as the newest record; an empty table yields the empty
  // record.
  dao::Recordset rs = db().query(QStringLiteral("SELECT * FROM pj_rec ORDER BY ID DESC LIMIT 1"));
  return recordFrom(rs);
}

BillRecord RecordStore::recordByIdIn(dao::Database& db, qint64 id) {
  dao::Recordset rs = db.query(QStringLiteral("SELECT * FROM pj_rec WHERE ID=?"), {id});
  return recordFrom(rs);
}

QVector<BillRecord> RecordStore::recordsByIds(const QVector<qint64>& ids) const {
  QVector<BillRecord> records(ids.size());
  if (ids.isEmpty()) return records;
  // Each ID asked once; a record asked for twice fills both places below.
  QVariantList params;
  QString marks;
  // The QSet drops repeated IDs, so the statement binds each once. Its iteration order is
  // unspecified, which does not matter because rows are placed by ID below.
  for (const qint64 id : QSet<qint64>(ids.cbegin(), ids.cend())) {
    params << id;
    marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
  }
  dao::Recordset rs = db().query(QStringLiteral("SELECT * FROM pj_rec WHERE ID IN (") + marks + ')', params);
  for (; !rs.eof(); rs.moveNext()) {
    BillRecord record = recordFrom(rs);
    // Every position asking for this ID gets the row: for ids {7,3,7} both slot 0 and slot 2 hold
    // record 7. Slots whose ID matched no row keep the default record.
    for (qsizetype i = 0; i < ids.size(); ++i)
      if (ids[i] == record.id) records[i] = record;
  }
  return records;
}

TypedRecord RecordStore::typedFrom(const dao::Recordset& rs, const QVector<dao::ColumnKind>& kinds) const {
  TypedRecord record;
  if (rs.eof()) return record;
  record.id = rs.value(0).toLongLong();
  // The kinds list is indexed like the columns, ID included, so column c uses kinds.value(c). An
  // index past its end gives value()'s default kind.
  record.values.resize(rs.columnCount() - 1);
  for (int c = 1; c < rs.columnCount(); ++c) record.values[c - 1] = typedValue(rs.value(c), kinds.value(c));
  return record;
}

TypedRecord RecordStore::typedRecordById(qint64 id) const {
  const QVector<dao::ColumnKind> kinds = kindsOf(recordColumns());
  dao::Recordset rs = db().query(QStringLiteral("SELECT * FROM pj_rec WHERE ID=?"), {id});
  return typedFrom(rs, kinds);
}

// Uses the same compiled WHERE clause and parameters as forEachRecord, so the count matches the
// rows it would hand over.
int RecordStore::count(const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, recordColumns());
  return db().scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec") + q.whereClause(), q.params).toInt();
}

qint64 RecordStore::forEachRecord(const RecordQuery& query,
                                  const std::function<bool(const TypedRecord&)>& visit) const {
  const QList<dao::ColumnInfo> columns = recordColumns();
  const QVector<dao::ColumnKind> kinds = kindsOf(columns);
  const CompiledQuery q = compiledOrThrow(query, columns);
  dao::Recordset rs = db().query(
      QStringLiteral("SELECT * FROM pj_rec") + q.whereClause() + QStringLiteral(" ORDER BY ") + q.orderBy, q.params);
  // One record value reused row after row: nothing grows with the rows.
  TypedRecord record;
  // The visitor gets a reference to this one object, overwritten on the next row; a visitor that
  // keeps a record must copy it.
  record.values.resize(rs.columnCount() - 1);
  qint64 handed = 0;
  for (; !rs.eof(); rs.moveNext()) {
    record.id = rs.value(0).toLongLong();
    // Column 0 is the ID; column c holds block c.
    for (int c = 1; c < rs.columnCount(); ++c) record.values[c - 1] = typedValue(rs.value(c), kinds.value(c));
    // Counted before visit is asked, so the row on which visit returns false is included in the
    // returned total.
    ++handed;
    if (!visit(record)) break;
  }
  return handed;
}

namespace {

// The digits of a stored ISO date or time, -1 when one is no digit.
int asciiDigits(const char* p, int count) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    // The -1 makes the caller's QDate or QTime check fail, so a non-digit turns the whole value
    // back into text.
    if (p[i] < '0' || p[i] > '9') return -1;
    n = n * 10 + (p[i] - '0');
  }
  return n;
}

// A DATE column's stored text "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" as a
// date (and time), midnight for a date alone; nullopt for anything else,
// which stays a text.
std::optional<GridCell> storedDate(const char* t, int bytes) {
  // Only the two lengths of the stored ISO forms are accepted; the dash positions are checked
  // before any digits are read.
  if ((bytes != 10 && bytes != 19) || t[4] != '-' || t[7] != '-') return std::nullopt;
  GridCell cell;
  cell.year = asciiDigits(t, 4);
  cell.month = asciiDigits(t + 5, 2);
  cell.day = asciiDigits(t + 8, 2);
  // Rejects impossible calendar values such as day 30 in February, which stay text.
  if (!QDate(cell.year, cell.month, cell.day).isValid()) return std::nullopt;
  if (bytes == 10) {
    cell.kind = GridCell::Kind::Date;
    return cell;
  }
  // The 19-byte form must also have the space and both colons in place, and its time must pass
  // QTime's range check.
  if (t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
  cell.hour = asciiDigits(t + 11, 2);
  cell.minute = asciiDigits(t + 14, 2);
  cell.second = asciiDigits(t + 17, 2);
  if (!QTime(cell.hour, cell.minute, cell.second).isValid()) return std::nullopt;
  cell.kind = GridCell::Kind::DateTime;
  return cell;
}

// The cell of one stored value, made whole: the cells of a row are reused
// for the next one, and nothing of the value before (a time of day, a
// text, a number) may stay on in a field this kind does not set.
GridCell storedCell(const dao::Recordset& rs, int column, dao::ColumnKind kind) {
  using Raw = dao::Recordset::RawValue;
  const Raw v = rs.raw(column);
  GridCell cell;
  switch (v.type) {
    case Raw::Type::Null:
      break;
    case Raw::Type::Integer:
    case Raw::Type::Real:
      cell.kind = GridCell::Kind::Number;
      cell.number = v.real;
      break;
    case Raw::Type::Text:
      // A text in a DATE column becomes a date cell only when storedDate accepts it; any other
      // text in that column stays a text cell.
      if (kind == dao::ColumnKind::Date)
        if (std::optional<GridCell> date = storedDate(v.text, v.bytes)) return *date;
      cell.kind = GridCell::Kind::Text;
      cell.utf8 = v.text;
      cell.bytes = v.bytes;
      break;
    // Blobs have no raw cell form and go through the same typedValue conversion forEachRecord
    // uses.
    case Raw::Type::Blob:
      cell.kind = GridCell::Kind::Other;
      cell.other = typedValue(rs.value(column), kind);
      break;
  }
  return cell;
}

}  // namespace

qint64 RecordStore::forEachRecordCells(const RecordQuery& query,
                                       const std::function<bool(const GridCell* cells, int count)>& visit) const {
  const QList<dao::ColumnInfo> columns = recordColumns();
  const QVector<dao::ColumnKind> kinds = kindsOf(columns);
  const CompiledQuery q = compiledOrThrow(query, columns);
  dao::Recordset rs = db().query(
      QStringLiteral("SELECT * FROM pj_rec") + q.whereClause() + QStringLiteral(" ORDER BY ") + q.orderBy, q.params);
  const int blocks = rs.columnCount() - 1;
  // The max guards against a negative size should the recordset have no columns. The vector is
  // sized once and refilled for each row.
  std::vector<GridCell> cells(std::max(blocks, 0));
  qint64 handed = 0;
  for (; !rs.eof(); rs.moveNext()) {
    for (int c = 1; c <= blocks; ++c) cells[c - 1] = storedCell(rs, c, kinds.value(c));
    ++handed;
    if (!visit(cells.data(), blocks)) break;
  }
  return handed;
}

int RecordStore::deleteRecords(const QVector<qint64>& ids) const {
  if (ids.isEmpty()) return 0;
  // IDs are deleted in batches of at most 400 bound values per statement: 900 IDs run as 400, 400
  // and 100.
  constexpr int kChunk = 400;
  dao::Database& database = db();
  dao::Transaction transaction = database.transaction();
  int deleted = 0;
  for (int from = 0; from < ids.size(); from += kChunk) {
    const int n = std::min(kChunk, int(ids.size()) - from);
    QVariantList idValues;
    // The bill code comes first because it binds the [票据代码] mark, ahead of the record-number
    // marks.
    QVariantList photoKeys{code_};
    for (int i = from; i < from + n; ++i) {
      idValues << ids[i];
      photoKeys << QString::number(ids[i]);  // the photo table keys its record by the ID's text
    }
    deleted += database.execute(QStringLiteral("DELETE FROM pj_rec WHERE ID IN (") + marks(n) + u')', idValues);
    database.execute(QStringLiteral("DELETE FROM photo WHERE [票据代码]=? AND [票据记录号] IN (") + marks(n) + u')',
                     photoKeys);
  }
  // Commit comes only after every batch of both tables succeeded; a throw leaves before this line.
  transaction.commit();
  return deleted;
}

bool RecordStore::anyRecordHolds(int block, const QString& value) const {
  // The columns include ID, so valid blocks run from 1 to size - 1: with five columns block 5
  // gives false without a query.
  if (block < 1 || recordColumns().size() <= block) return false;
  return db()
      .scalar(QStringLiteral("SELECT 1 FROM pj_rec WHERE ") + dao::quoteIdentifier(columnName(block)) +
                  QStringLiteral("=? LIMIT 1"),
              {value})
      .isValid();
}

// The block number is not checked against the columns here.
QStringList RecordStore::valuesContaining(int block, const QString& text, int limit) const {
  const QString column = dao::quoteIdentifier(columnName(block));
  dao::Recordset rs = db().query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM pj_rec WHERE ") + column +
                                     QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY ID DESC LIMIT ?"),
                                 {ContainsPattern(text), limit});
  QStringList values;
  // Each value goes through valueText, so matches read as the grid shows them.
  for (; !rs.eof(); rs.moveNext()) values << valueText(rs.value(0));
  return values;
}

}  // namespace mh
