#include "RecordBulkCopy.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/DaoTypes.h"

namespace mh {

namespace {

const char* const kFunction = "mh_record_value";
const char* const kStoredCheck = "mh_record_stored";
// Values one call of the check takes (the engine allows 127 arguments).
constexpr int kValuesPerCheck = 100;
// How often the engine lets the caller see the rows go by (virtual machine steps).
constexpr int kProgressSteps = 200000;

int number(const unsigned char* s, int from, int count) {
  int n = 0;
  for (int i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    n = n * 10 + (s[i] - '0');
  }
  return n;
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" naming a real day and time: exactly
// what the conversion stores for a date, so it can pass as it is.
bool isStoredDateForm(const unsigned char* s, int n) {
  if (n != 10 && n != 19) return false;
  if (s[4] != '-' || s[7] != '-') return false;
  const int y = number(s, 0, 4), m = number(s, 5, 2), d = number(s, 8, 2);
  if (y < 0 || m < 0 || d < 0 || !QDate::isValid(y, m, d)) return false;
  if (n == 10) return true;
  if (s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
  const int h = number(s, 11, 2), mi = number(s, 14, 2), se = number(s, 17, 2);
  return h >= 0 && h < 24 && mi >= 0 && mi < 60 && se >= 0 && se < 60;
}

// Length in UTF-16 units, as QString counts it, of UTF-8 bytes.
qint64 utf16Length(const unsigned char* s, int n) {
  qint64 units = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = s[i];
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

QVariant variantOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_value_blob(v);
      return QVariant(QByteArray(static_cast<const char*>(bytes), sqlite3_value_bytes(v)));
    }
    default:
      return QVariant();
  }
}

void setResult(sqlite3_context* ctx, const QVariant& value) {
  if (!value.isValid() || value.isNull()) {
    sqlite3_result_null(ctx);
    return;
  }
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      sqlite3_result_int64(ctx, value.toLongLong());
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      sqlite3_result_double(ctx, value.toDouble());
      return;
    case QMetaType::QByteArray: {
      const QByteArray b = value.toByteArray();
      sqlite3_result_blob64(ctx, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
      return;
    }
    default: {
      const QByteArray t = value.toString().toUtf8();
      sqlite3_result_text64(ctx, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
      return;
    }
  }
}

}  // namespace

struct RecordBulkCopy::State {
  QVector<dao::ColumnInfo> columns;  // the running copy's target columns, by slot
  QString rowsCalled;
  QString refusal;
  std::atomic<qint64> rows = 0;  // also counted by the look on the worker thread
  Progress progress;
  bool stopped = false;

  void refuse(sqlite3_context* ctx, sqlite3_value* row, const QString& why) {
    refusal = QStringLiteral("第") + variantOf(row).toString() + QStringLiteral("号") + rowsCalled +
              QStringLiteral("：") + why;
    sqlite3_result_error(ctx, "refused", -1);
  }

  // True when the value can be stored as it is: the conversion would store
  // the very same value.
  static bool storedAlready(sqlite3_value* v, const dao::ColumnInfo& column) {
    const int type = sqlite3_value_type(v);
    switch (column.kind) {
      case dao::ColumnKind::Text:
        if (type != SQLITE_TEXT) return false;
        if (column.maxLength <= 0 || sqlite3_value_bytes(v) <= column.maxLength) return true;
        return utf16Length(sqlite3_value_text(v), sqlite3_value_bytes(v)) <= column.maxLength;
      case dao::ColumnKind::Date:
        return type == SQLITE_TEXT && isStoredDateForm(sqlite3_value_text(v), sqlite3_value_bytes(v));
      case dao::ColumnKind::Double:
        return type == SQLITE_FLOAT && std::isfinite(sqlite3_value_double(v));
      case dao::ColumnKind::Integer:
        return type == SQLITE_INTEGER;
      case dao::ColumnKind::Boolean:
        return type == SQLITE_INTEGER && (sqlite3_value_int64(v) == 0 || sqlite3_value_int64(v) == 1);
      case dao::ColumnKind::Binary:
        return type == SQLITE_BLOB;
      case dao::ColumnKind::Other:
        return true;
    }
    return false;
  }

  static void convert(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* state = static_cast<State*>(sqlite3_user_data(ctx));
    const int slot = sqlite3_value_int(argv[0]);
    sqlite3_value* value = argv[1];
    if (slot == 0) ++state->rows;
    if (slot < 0 || slot >= state->columns.size()) {
      sqlite3_result_error(ctx, "no such column", -1);
      return;
    }
    const dao::ColumnInfo& column = state->columns[slot];
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL) {
      sqlite3_result_null(ctx);
      return;
    }
    if (type == SQLITE_TEXT && sqlite3_value_bytes(value) > kMaxTextBytes) {
      state->refuse(ctx, argv[2],
                    column.name + QStringLiteral("的值长达%1字节，超过了文字所能容许的%2字节")
                                      .arg(sqlite3_value_bytes(value))
                                      .arg(kMaxTextBytes));
      return;
    }
    if (storedAlready(value, column)) {
      sqlite3_result_value(ctx, value);
      return;
    }
    if (column.kind == dao::ColumnKind::Double && type == SQLITE_INTEGER) {
      sqlite3_result_double(ctx, double(sqlite3_value_int64(value)));
      return;
    }
    try {
      setResult(ctx, dao::convertForColumn(variantOf(value), column));
    } catch (const dao::Error& e) {
      state->refuse(ctx, argv[2], e.description());
    }
  }

  // mh_record_stored(first slot, values...): 1 when every value is already
  // in the form its column stores and within the sizes allowed.
  static void stored(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* state = static_cast<State*>(sqlite3_user_data(ctx));
    const int first = sqlite3_value_int(argv[0]);
    if (first == 0) ++state->rows;
    for (int i = 1; i < argc; ++i) {
      const int slot = first + i - 1;
      sqlite3_value* v = argv[i];
      const int type = sqlite3_value_type(v);
      if (slot >= state->columns.size() || (type == SQLITE_TEXT && sqlite3_value_bytes(v) > kMaxTextBytes) ||
          (type != SQLITE_NULL && !storedAlready(v, state->columns[slot]))) {
        sqlite3_result_int(ctx, 0);
        return;
      }
    }
    sqlite3_result_int(ctx, 1);
  }

  static int onProgress(void* data) {
    auto* state = static_cast<State*>(data);
    if (state->progress && !state->progress(state->rows.load())) {
      state->stopped = true;
      return 1;
    }
    return 0;
  }
};

RecordBulkCopy::RecordBulkCopy(dao::Database& db, Progress progress) : db_(db), state_(std::make_unique<State>()) {
  state_->progress = std::move(progress);
  sqlite3* h = db_.handle();
  if (!h) throw dao::Error(QStringLiteral("数据库已关闭"), SQLITE_MISUSE);
  // Only statements of the program call it; a schema read from a file never does.
  const int rc = sqlite3_create_function_v2(h, kFunction, 3, SQLITE_UTF8 | SQLITE_DIRECTONLY, state_.get(),
                                            &State::convert, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK || !registerStoredCheck(h, state_.get()))
    throw dao::Error(QStringLiteral("无法准备数据的转换"), rc);
  // A value larger than this is refused by the engine before it is read into memory.
  previousLengthLimit_ = sqlite3_limit(h, SQLITE_LIMIT_LENGTH, int(kMaxValueBytes));
  sqlite3_progress_handler(h, kProgressSteps, &State::onProgress, state_.get());
}

bool RecordBulkCopy::registerStoredCheck(sqlite3* h, State* state) {
  return sqlite3_create_function_v2(h, kStoredCheck, -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, state, &State::stored,
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
}

RecordBulkCopy::~RecordBulkCopy() {
  sqlite3* h = db_.handle();
  if (!h) return;
  sqlite3_progress_handler(h, 0, nullptr, nullptr);
  sqlite3_limit(h, SQLITE_LIMIT_LENGTH, previousLengthLimit_);
  sqlite3_create_function_v2(h, kFunction, 3, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(h, kStoredCheck, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

qint64 RecordBulkCopy::rowsDone() const { return state_->rows.load(); }

namespace {

// The look over a whole source table on a connection of its own, so that it
// runs beside the copy: true when it found no row that needs the careful way.
class ParallelLook {
 public:
  ParallelLook(RecordBulkCopy::State* state, const QString& uri, const QString& sql) {
    worker_ = std::thread([this, state, uri, sql] { verdict_ = run(state, uri, sql); });
  }
  ~ParallelLook() { wait(); }
  void stop() { stop_ = true; }
  bool wait() {
    if (worker_.joinable()) worker_.join();
    return verdict_;
  }

 private:
  bool run(RecordBulkCopy::State* state, const QString& uri, const QString& sql) {
    sqlite3* h = nullptr;
    bool sound = false;
    if (sqlite3_open_v2(uri.toUtf8().constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        RecordBulkCopy::registerStoredCheck(h, state)) {
      sqlite3_limit(h, SQLITE_LIMIT_LENGTH, int(RecordBulkCopy::kMaxValueBytes));
      sqlite3_progress_handler(
          h, kProgressSteps, [](void* stop) { return int(static_cast<std::atomic<bool>*>(stop)->load()); }, &stop_);
      sqlite3_stmt* stmt = nullptr;
      const QByteArray text = sql.toUtf8();
      if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK)
        sound = sqlite3_step(stmt) == SQLITE_DONE;
      sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(h);
    return sound;
  }

  std::thread worker_;
  std::atomic<bool> stop_ = false;
  bool verdict_ = false;
};

}  // namespace

int RecordBulkCopy::copy(const QString& targetTable, const QVector<Column>& columns, const Source& source,
                         const QString& rowsCalled) {
  if (columns.isEmpty()) return 0;
  state_->columns.clear();
  state_->refusal.clear();
  state_->rowsCalled = rowsCalled;
  QStringList targets, plain, converted, checks;
  for (int i = 0; i < columns.size(); ++i) {
    state_->columns << columns[i].type;
    targets << dao::quoteIdentifier(columns[i].target);
    plain << columns[i].sourceSql;
    converted
        << QStringLiteral("%1(%2, %3, %4)").arg(QLatin1String(kFunction)).arg(i).arg(columns[i].sourceSql, source.row);
  }
  for (int first = 0; first < plain.size(); first += kValuesPerCheck)
    checks << QStringLiteral("%1(%2, %3)")
                  .arg(QLatin1String(kStoredCheck))
                  .arg(first)
                  .arg(plain.mid(first, kValuesPerCheck).join(','));
  const QString where = source.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + source.where;
  const QString order = source.order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + source.order;
  const QString insert = QStringLiteral("INSERT INTO ") + targetTable;
  const QString columnList = QStringLiteral(" (") + targets.join(',') + QStringLiteral(") SELECT ");
  try {
    // Most packages hold nothing but values in their stored form: one look
    // over the rows says so, and the engine then copies them as they are,
    // a whole table in one piece when nothing is left out or changed.
    if (!source.wholeTable.isEmpty() && !source.wholeTableFile.isEmpty() && source.where.isEmpty() &&
        source.wholeTableCheck.isEmpty()) {
      // The look runs on its own connection beside the copy; the copy is
      // taken back when the look finds a row that needs the careful way.
      db_.execute(QStringLiteral("SAVEPOINT mh_bulk_copy"));
      bool sound = false;
      int copied = 0;
      {
        ParallelLook look(state_.get(), source.wholeTableFile,
                          QStringLiteral("SELECT 1 FROM ") + dao::quoteIdentifier(source.wholeTableName) +
                              QStringLiteral(" p WHERE NOT (") + checks.join(QStringLiteral(" AND ")) +
                              QStringLiteral(") LIMIT 1"));
        try {
          copied = db_.execute(insert + QStringLiteral(" SELECT * FROM ") + source.wholeTable);
        } catch (...) {
          look.stop();
          look.wait();
          db_.execute(QStringLiteral("ROLLBACK TO mh_bulk_copy"));
          db_.execute(QStringLiteral("RELEASE mh_bulk_copy"));
          throw;
        }
        sound = look.wait();
      }
      if (!sound) db_.execute(QStringLiteral("ROLLBACK TO mh_bulk_copy"));
      db_.execute(QStringLiteral("RELEASE mh_bulk_copy"));
      if (sound) return copied;
      state_->rows = 0;
      return db_.execute(
          insert + columnList + converted.join(',') + QStringLiteral(" FROM ") + source.from + where + order,
          source.params);
    }
    QStringList kept = checks;
    if (!source.where.isEmpty()) kept.prepend(QLatin1Char('(') + source.where + QLatin1Char(')'));
    if (!source.wholeTable.isEmpty() && !source.wholeTableCheck.isEmpty())
      kept << QLatin1Char('(') + source.wholeTableCheck + QLatin1Char(')');
    const bool allStored = !db_.scalar(QStringLiteral("SELECT 1 FROM ") + source.from + QStringLiteral(" WHERE NOT (") +
                                           kept.join(QStringLiteral(" AND ")) + QStringLiteral(") LIMIT 1"),
                                       source.params)
                                .isValid();
    if (allStored && !source.wholeTable.isEmpty())
      return db_.execute(insert + QStringLiteral(" SELECT * FROM ") + source.wholeTable);
    if (allStored)
      return db_.execute(insert + columnList + plain.join(',') + QStringLiteral(" FROM ") + source.from + where + order,
                         source.params);
    return db_.execute(
        insert + columnList + converted.join(',') + QStringLiteral(" FROM ") + source.from + where + order,
        source.params);
  } catch (const dao::Error& e) {
    if (!state_->refusal.isEmpty()) throw dao::Error(state_->refusal);
    if (state_->stopped) throw dao::Error(QStringLiteral("已取消"), SQLITE_INTERRUPT);
    if ((e.sqliteCode() & 0xff) == SQLITE_TOOBIG)
      throw dao::Error(rowsCalled + QStringLiteral("中有超过%1MB的值，太大了。").arg(kMaxValueBytes >> 20),
                       SQLITE_TOOBIG);
    throw;
  }
}

}  // namespace mh
