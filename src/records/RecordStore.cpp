#include "RecordStore.h"

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTime>
#include <cmath>

#include "DecimalNumber.h"
#include "ExactSum.h"
#include "common/DbFiles.h"
#include "platform/DaoTypes.h"

namespace mh {

namespace {

const QString kRecordTable = QStringLiteral("pj_rec");
const QString kPhotoTable = QStringLiteral("photo");

QString blockLabel(const BillTemplate& tpl, int block) {
  const QString mnemonic = tpl.hasBlock(block) ? tpl.block(block).mnemonic.trimmed() : QString();
  return QStringLiteral("字块") + QString::number(block) +
         (mnemonic.isEmpty() ? QString() : QStringLiteral("【") + mnemonic + QStringLiteral("】"));
}

// Number columns hold binary doubles: beyond 15 significant digits a typed
// amount would come back rounded ("99999999999999999999" as 1E+20), so such
// a value is refused instead of being changed silently.
constexpr int kStoredNumberDigits = 15;

// A value as its column stores it: a number text of more digits than a
// number column keeps is refused, like any text the column cannot take.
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

QVariant blockValue(const QString& text, const dao::ColumnInfo& column) {
  if (text.isEmpty()) return QVariant();
  return columnValue(text, column);
}

BillRecord recordFrom(const dao::Recordset& rs) {
  BillRecord record;
  if (rs.eof()) return record;
  record.id = rs.value(0).toLongLong();
  record.texts.resize(rs.columnCount());  // index 0 unused, 1..columns-1 the blocks
  for (int c = 1; c < rs.columnCount(); ++c) record.texts[c] = RecordStore::valueText(rs.value(c));
  return record;
}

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

// A statement prepared once and run for many rows (insertMany); finalized
// when it goes, before its connection can close.
class PreparedStatement {
 public:
  PreparedStatement(sqlite3* handle, const QString& sql) : handle_(handle) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()) + 1, &stmt_, nullptr) != SQLITE_OK)
      throw failure(QStringLiteral("SQL语句有误"));
  }
  ~PreparedStatement() { sqlite3_finalize(stmt_); }
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  void run(const QVariantList& values) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
    if (sqlite3_step(stmt_) != SQLITE_DONE) throw failure(QStringLiteral("写入失败"));
  }

 private:
  void bind(int index, const QVariant& v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
      rc = sqlite3_bind_null(stmt_, index);
    } else if (v.typeId() == QMetaType::Double) {
      rc = sqlite3_bind_double(stmt_, index, v.toDouble());
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Bool) {
      rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
    } else if (v.typeId() == QMetaType::QByteArray) {
      const QByteArray b = v.toByteArray();
      rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    } else if (v.typeId() == QMetaType::QString) {
      // Encoded into one buffer kept for all rows: SQLite copies the bytes,
      // so a bulk insert allocates nothing per text cell here.
      const QString& s = *static_cast<const QString*>(v.constData());
      utf8_.resize(encoder_.requiredSpace(s.size()));
      const char* end = encoder_.appendToBuffer(utf8_.data(), s);
      rc = sqlite3_bind_text64(stmt_, index, utf8_.constData(), sqlite3_uint64(end - utf8_.constData()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      const QByteArray t = v.toString().toUtf8();
      rc = sqlite3_bind_text64(stmt_, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) throw failure(QStringLiteral("参数无法绑定"));
  }
  dao::Error failure(const QString& what) const {
    return dao::Error(what + QStringLiteral("（") + QString::fromUtf8(sqlite3_errmsg(handle_)) + QStringLiteral("）"),
                      sqlite3_errcode(handle_));
  }

  sqlite3* handle_;
  sqlite3_stmt* stmt_ = nullptr;
  QStringEncoder encoder_{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
  QByteArray utf8_;
};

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

// "?,?,..": n marks.
QString marks(int n) {
  QString m;
  m.reserve(2 * n);
  for (int i = 0; i < n; ++i) m += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
  return m;
}

}  // namespace

struct RecordStore::Connection {
  std::shared_ptr<dao::Database> db;
  ~Connection() {
    if (db) db->close();
  }
};

RecordStore::RecordStore(QString path, QString billCode)
    : path_(std::move(path)), code_(std::move(billCode)), connection_(std::make_shared<Connection>()) {}

void RecordStore::release() const {
  if (connection_->db) connection_->db->close();
  connection_->db.reset();
}

bool RecordStore::isConnected() const { return connection_->db && connection_->db->isOpen(); }

dao::Database& RecordStore::db() const {
  if (!connection_->db || !connection_->db->isOpen()) connection_->db = OpenDataFile(path_);
  return *connection_->db;
}

QString ContainsPattern(const QString& text) {
  QString escaped;
  escaped.reserve(text.size() + 4);
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool RecordStore::exists() const { return !path_.isEmpty() && QFileInfo(path_).isFile(); }

QString RecordStore::columnName(int block) {
  return QStringLiteral("第") + QString::number(block) + QStringLiteral("列");
}

QString RecordStore::valueText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::Double) {
    const double d = value.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
    return QString::number(d, 'g', 15);
  }
  return value.toString();
}

QList<dao::ColumnInfo> RecordStore::recordColumns() const {
  QList<dao::ColumnInfo> columns = db().columns(kRecordTable);
  if (columns.isEmpty()) throw dao::Error(QStringLiteral("记录数据库") + path_ + QStringLiteral("中没有记录表pj_rec"));
  return columns;
}

int RecordStore::blockColumnCount() const { return int(recordColumns().size()) - 1; }

BillRecord RecordStore::recordById(qint64 id) const {
  dao::Recordset rs = id == 0 ? db().query(QStringLiteral("SELECT * FROM pj_rec ORDER BY ID DESC LIMIT 1"))
                              : db().query(QStringLiteral("SELECT * FROM pj_rec WHERE ID=?"), {id});
  return recordFrom(rs);
}

TypedRecord RecordStore::typedFrom(const dao::Recordset& rs, const QVector<dao::ColumnKind>& kinds) const {
  TypedRecord record;
  if (rs.eof()) return record;
  record.id = rs.value(0).toLongLong();
  record.values.resize(rs.columnCount());
  for (int c = 1; c < rs.columnCount(); ++c) record.values[c] = typedValue(rs.value(c), kinds.value(c));
  return record;
}

TypedRecord RecordStore::typedRecordById(qint64 id) const {
  const QVector<dao::ColumnKind> kinds = kindsOf(recordColumns());
  dao::Recordset rs = db().query(QStringLiteral("SELECT * FROM pj_rec WHERE ID=?"), {id});
  return typedFrom(rs, kinds);
}

QVector<qint64> RecordStore::idsUnder(const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, recordColumns());
  dao::Recordset rs = db().query(
      QStringLiteral("SELECT ID FROM pj_rec") + q.whereClause() + QStringLiteral(" ORDER BY ") + q.orderBy, q.params);
  QVector<qint64> ids;
  for (; !rs.eof(); rs.moveNext()) ids.append(rs.value(0).toLongLong());
  return ids;
}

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
  record.values.resize(rs.columnCount());
  qint64 handed = 0;
  for (; !rs.eof(); rs.moveNext()) {
    record.id = rs.value(0).toLongLong();
    for (int c = 1; c < rs.columnCount(); ++c) record.values[c] = typedValue(rs.value(c), kinds.value(c));
    ++handed;
    if (!visit(record)) break;
  }
  return handed;
}

QHash<qint64, QStringList> RecordStore::rowTextsBetween(qint64 highId, qint64 lowId, const RecordQuery& query) const {
  const CompiledQuery q = compiledOrThrow(query, recordColumns());
  QVariantList params{highId, lowId};
  params += q.params;
  QString sql = QStringLiteral("SELECT * FROM pj_rec WHERE ID<=? AND ID>=?");
  if (!q.where.isEmpty()) sql += QStringLiteral(" AND (") + q.where + u')';
  dao::Recordset rs = db().query(sql, params);
  QHash<qint64, QStringList> rows;
  for (; !rs.eof(); rs.moveNext()) {
    QStringList cells;
    cells.reserve(rs.columnCount() - 1);
    for (int c = 1; c < rs.columnCount(); ++c) cells << valueText(rs.value(c));
    rows.insert(rs.value(0).toLongLong(), cells);
  }
  return rows;
}

qint64 RecordStore::save(const BillTemplate& tpl, const BillRecord& record, const QVector<PhotoChange>& photos) const {
  dao::Transaction transaction = db().transaction();
  const qint64 id = saveInto(db(), code_, tpl, record, photos);
  transaction.commit();
  return id;
}
qint64 RecordStore::saveInto(dao::Database& db, const QString& billCode, const BillTemplate& tpl,
                             const BillRecord& record, const QVector<PhotoChange>& photos) {
  QMap<QString, dao::ColumnInfo> byName;
  for (const dao::ColumnInfo& c : db.columns(kRecordTable)) byName.insert(c.name, c);
  if (byName.isEmpty()) throw dao::Error(QStringLiteral("记录数据库中没有记录表pj_rec"));

  // Convert everything first: a value that does not fit stops the save
  // before anything is written.
  QStringList names;
  QVariantList values;
  const int blocks = std::max(tpl.count(), int(record.texts.size()) - 1);
  for (int i = 1; i <= blocks; ++i) {
    const QString text = record.text(i);
    auto column = byName.constFind(columnName(i));
    if (column == byName.constEnd()) {
      if (text.isEmpty()) continue;
      throw dao::Error(blockLabel(tpl, i) + QStringLiteral("在记录数据库中还没有列，请先补充数据库的字块列"));
    }
    dao::ColumnInfo named = *column;
    named.name = blockLabel(tpl, i);  // the refusal names the block the user typed into
    names << dao::quoteIdentifier(column->name);
    values << blockValue(text, named);
  }

  qint64 id = record.id;
  if (id == 0) {
    if (names.isEmpty()) {
      db.execute(QStringLiteral("INSERT INTO pj_rec DEFAULT VALUES"));
    } else {
      QStringList marks;
      for (int k = 0; k < names.size(); ++k) marks << QStringLiteral("?");
      db.execute(QStringLiteral("INSERT INTO pj_rec (") + names.join(',') + QStringLiteral(") VALUES (") +
                     marks.join(',') + ')',
                 values);
    }
    id = db.lastInsertId();
  } else {
    QStringList sets;
    for (const QString& n : names) sets << n + QStringLiteral("=?");
    QVariantList params = values;
    params << id;
    const int changed =
        sets.isEmpty()
            ? int(db.scalar(QStringLiteral("SELECT COUNT(*) FROM pj_rec WHERE ID=?"), {id}).toInt())
            : db.execute(QStringLiteral("UPDATE pj_rec SET ") + sets.join(',') + QStringLiteral(" WHERE ID=?"), params);
    if (changed == 0)
      throw dao::Error(QStringLiteral("第") + QString::number(id) +
                       QStringLiteral("号记录已经不在数据库中（可能已被删除），没有保存任何内容"));
  }

  const QString idText = QString::number(id);
  for (const PhotoChange& p : photos) {
    const QString block = QString::number(p.block);
    db.execute(QStringLiteral("DELETE FROM photo WHERE [票据代码]=? AND [票据记录号]=? AND [字段号]=?"),
               {billCode, idText, block});
    if (p.action == PhotoChange::Action::Remove) continue;
    db.execute(QStringLiteral("INSERT INTO photo ([票据代码],[票据记录号],[字段号],[图号],PhotoId,PhotoPicture) "
                              "VALUES (?,?,?,?,?,?)"),
               {billCode, idText, block, QString::number(p.box), p.photoId,
                p.bytes.isEmpty() ? QVariant() : QVariant(p.bytes)});
  }
  return id;
}

RecordInsertResult RecordStore::insertMany(const QVector<QVariantList>& rows) const {
  int next = 0;
  return insertMany([&](QVariantList& row) {
    if (next >= rows.size()) return RowFeed::End;
    row = rows[next++];
    return RowFeed::Row;
  });
}

RecordInsertResult RecordStore::insertMany(const std::function<RowFeed(QVariantList& row)>& next) const {
  // The column map is read once for all rows.
  const QList<dao::ColumnInfo> columns = recordColumns();
  QStringList names;
  for (int c = 1; c < columns.size(); ++c) names << dao::quoteIdentifier(columns[c].name);
  const int blocks = int(columns.size()) - 1;

  RecordInsertResult result;
  dao::Database& database = db();
  dao::Transaction transaction = database.transaction();
  PreparedStatement insert(database.handle(), QStringLiteral("INSERT INTO pj_rec (") + names.join(u',') +
                                                  QStringLiteral(") VALUES (") + marks(blocks) + u')');
  QVariantList row;
  QVariantList values;
  int written = 0;
  for (int r = 0;; ++r) {
    row.clear();
    const RowFeed feed = next(row);
    if (feed == RowFeed::End) break;
    if (feed == RowFeed::Cancel) {
      result.cancelled = true;
      return result;  // the transaction rolls back
    }
    values.clear();
    bool rowFits = true;
    for (int k = 0; k < row.size(); ++k) {
      const QVariant& given = row[k];
      const bool empty =
          !given.isValid() || given.isNull() || (given.typeId() == QMetaType::QString && static_cast<const QString*>(given.constData())->isEmpty());
      if (k >= blocks) {
        if (!empty) {
          if (result.failures.size() < RecordInsertResult::kKeptFailures)
            result.failures.append(
                {r, k + 1, QStringLiteral("字块") + QString::number(k + 1) + QStringLiteral("在记录数据库中还没有列")});
          ++result.failureCount;
          rowFits = false;
        }
        continue;
      }
      try {
        values << (empty ? QVariant() : columnValue(given, columns[k + 1]));
      } catch (const dao::Error& e) {
        if (result.failures.size() < RecordInsertResult::kKeptFailures)
          result.failures.append({r, k + 1, e.description()});
        ++result.failureCount;
        rowFits = false;
      }
    }
    // Once anything failed the rest are only checked: nothing will be kept.
    if (!rowFits || !result.failures.isEmpty()) continue;
    while (values.size() < blocks) values << QVariant();
    insert.run(values);
    ++written;
  }
  if (!result.failures.isEmpty()) return result;
  transaction.commit();
  result.inserted = written;
  return result;
}

int RecordStore::deleteRecords(const QVector<qint64>& ids) const {
  if (ids.isEmpty()) return 0;
  constexpr int kChunk = 400;
  dao::Database& database = db();
  dao::Transaction transaction = database.transaction();
  int deleted = 0;
  for (int from = 0; from < ids.size(); from += kChunk) {
    const int n = std::min(kChunk, int(ids.size()) - from);
    QVariantList idValues;
    QVariantList photoKeys{code_};
    for (int i = from; i < from + n; ++i) {
      idValues << ids[i];
      photoKeys << QString::number(ids[i]);  // the photo table keys its record by the ID's text
    }
    deleted += database.execute(QStringLiteral("DELETE FROM pj_rec WHERE ID IN (") + marks(n) + u')', idValues);
    database.execute(QStringLiteral("DELETE FROM photo WHERE [票据代码]=? AND [票据记录号] IN (") + marks(n) + u')',
                     photoKeys);
  }
  transaction.commit();
  return deleted;
}

int RecordStore::removeDuplicates() const {
  dao::Database& database = db();
  dao::Transaction transaction = database.transaction();
  const int removed = removeDuplicatesIn(database, QStringLiteral("main"), code_);
  // With nothing removed nothing was written: the rollback leaves the file as it was.
  if (removed > 0) transaction.commit();
  return removed;
}

int RecordStore::removeDuplicatesIn(dao::Database& db, const QString& schema, const QString& billCode) {
  const QList<dao::ColumnInfo> columns = db.columns(kRecordTable, schema);
  QStringList blockColumns;
  for (int c = 1; c < columns.size(); ++c) blockColumns << dao::quoteIdentifier(columns[c].name);
  if (blockColumns.isEmpty()) return 0;
  const QString records = dao::quoteIdentifier(schema) + QStringLiteral(".pj_rec");
  const QString photos = dao::quoteIdentifier(schema) + QStringLiteral(".photo");
  // The repeats (every record of a group after its lowest ID) are found
  // once, into a temporary table, and both deletions use them.
  db.execute(QStringLiteral("DROP TABLE IF EXISTS temp.repeated_records"));
  db.execute(QStringLiteral("CREATE TEMP TABLE repeated_records (ID INTEGER PRIMARY KEY)"));
  const int repeats = db.execute(QStringLiteral("INSERT INTO temp.repeated_records SELECT ID FROM ") + records +
                                 QStringLiteral(" WHERE ID NOT IN (SELECT min(ID) FROM ") + records +
                                 QStringLiteral(" GROUP BY ") + blockColumns.join(u',') + u')');
  if (repeats > 0) {
    // The photo table keys its record by the ID's text.
    const QString ofRemoved = QStringLiteral("[票据记录号] IN (SELECT CAST(ID AS TEXT) FROM temp.repeated_records)");
    if (billCode.isEmpty())
      db.execute(QStringLiteral("DELETE FROM ") + photos + QStringLiteral(" WHERE ") + ofRemoved);
    else
      db.execute(QStringLiteral("DELETE FROM ") + photos + QStringLiteral(" WHERE [票据代码]=? AND ") + ofRemoved,
                 {billCode});
    db.execute(QStringLiteral("DELETE FROM ") + records +
               QStringLiteral(" WHERE ID IN (SELECT ID FROM temp.repeated_records)"));
  }
  db.execute(QStringLiteral("DROP TABLE temp.repeated_records"));
  return repeats;
}

void RecordStore::aggregate(const AggregateRequest& request, const std::function<bool(const AggregateRow&)>& visit,
                            const std::atomic_bool* cancel) const {
  const QList<dao::ColumnInfo> columns = recordColumns();
  const CompiledAggregation compiled = CompileRecordAggregation(request, columns);
  if (!compiled.ok()) throw dao::Error(compiled.error);
  const auto kindOfBlock = [&](int block) {
    for (const dao::ColumnInfo& c : columns)
      if (c.name == columnName(block)) return c.kind;
    return dao::ColumnKind::Other;
  };
  const dao::ColumnKind rowKind = kindOfBlock(request.rowBlock);
  const dao::ColumnKind columnKind = kindOfBlock(request.columnBlock);
  const int keys = request.columnBlock != 0 ? 2 : 1;
  sqlite3* handle = db().handle();
  RegisterExactSum(handle);
  // The grouping happens inside the first step of the statement, so a cancel
  // has to reach the engine itself, not only the loop over the groups.
  struct ProgressGuard {
    sqlite3* handle;
    ~ProgressGuard() {
      if (handle) sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    }
  } guard{cancel ? handle : nullptr};
  if (cancel)
    sqlite3_progress_handler(
        handle, 10000,
        [](void* flag) { return static_cast<const std::atomic_bool*>(flag)->load() ? 1 : 0; },
        const_cast<std::atomic_bool*>(cancel));
  try {
    dao::Recordset rs = db().query(compiled.sql, compiled.params);
    AggregateRow row;
    row.values.resize(request.values.size());
    for (; !rs.eof(); rs.moveNext()) {
      row.rowKey = typedValue(rs.value(0), rowKind);
      if (keys == 2) row.columnKey = typedValue(rs.value(1), columnKind);
      for (int k = 0; k < request.values.size(); ++k) {
        const QVariant v = rs.value(keys + k);
        row.values[k] = v.typeId() == QMetaType::LongLong ? QVariant(v.toDouble()) : v;
      }
      if (!visit(row)) break;
    }
  } catch (const dao::Error&) {
    if (cancel && cancel->load()) return;
    throw;
  }
}

QMap<int, QByteArray> RecordStore::photosOf(qint64 recordId) const {
  QMap<int, QByteArray> pictures;
  dao::Recordset rs = db().query(QStringLiteral("SELECT [字段号], PhotoPicture FROM photo WHERE [票据代码]=? AND "
                                                "[票据记录号]=? ORDER BY ID"),
                                 {code_, QString::number(recordId)});
  for (; !rs.eof(); rs.moveNext()) {
    const QByteArray bytes = rs.value(1).toByteArray();
    if (!bytes.isEmpty()) pictures.insert(rs.text(0).toInt(), bytes);
  }
  return pictures;
}

std::optional<QByteArray> RecordStore::samplePhotoOf(int block) const {
  dao::Recordset rs = db().query(QStringLiteral("SELECT PhotoPicture FROM photo WHERE [票据代码] = ? AND [字段号] = ? "
                                                "ORDER BY [票据代码], [票据记录号], [字段号] LIMIT 1"),
                                 {code_, QString::number(block)});
  if (rs.eof()) return std::nullopt;
  return rs.value(0).toByteArray();
}

bool RecordStore::anyRecordHolds(int block, const QString& value) const {
  if (block < 1 || recordColumns().size() <= block) return false;
  return db()
      .scalar(QStringLiteral("SELECT 1 FROM pj_rec WHERE ") + dao::quoteIdentifier(columnName(block)) +
                  QStringLiteral("=? LIMIT 1"),
              {value})
      .isValid();
}

QStringList RecordStore::valuesContaining(int block, const QString& text, int limit) const {
  const QString column = dao::quoteIdentifier(columnName(block));
  dao::Recordset rs = db().query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM pj_rec WHERE ") + column +
                                     QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY ID DESC LIMIT ?"),
                                 {ContainsPattern(text), limit});
  QStringList values;
  for (; !rs.eof(); rs.moveNext()) values << valueText(rs.value(0));
  return values;
}

}  // namespace mh
