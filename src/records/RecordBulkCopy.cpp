// Many rows into one table of a record database in one statement, each value converted as a typed record's
// value is for its column, oversized values refused, the caller seeing the rows go by and able to stop.
#include "RecordBulkCopy.h"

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

int number(const char* s, int from, int count) {
  int n = 0;
  for (int i = from; i < from + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    n = n * 10 + (s[i] - '0');
  }
  return n;
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" naming a real day and time: exactly
// what the conversion stores for a date, so it can pass as it is.
bool isStoredDateForm(QByteArrayView text) {
  const char* s = text.data();
  const qsizetype n = text.size();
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
qint64 utf16Length(QByteArrayView text) {
  qint64 units = 0;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c & 0xC0) == 0x80) continue;
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

struct RecordBulkCopy::State {
  QVector<dao::ColumnInfo> columns;  // the running copy's target columns, by slot
  QString rowsCalled;
  QString refusal;
  std::atomic<qint64> rows = 0;  // also counted by the look on the worker thread
  Progress progress;
  bool stopped = false;

  void refuse(dao::FunctionCall& call, int row, const QString& why) {
    refusal = QStringLiteral("第") + call.value(row).toString() + QStringLiteral("号") + rowsCalled +
              QStringLiteral("：") + why;
    call.returnError("refused");
  }

  // True when the value can be stored as it is: the conversion would store
  // the very same value.
  static bool storedAlready(const dao::FunctionCall& call, int v, const dao::ColumnInfo& column) {
    const dao::ValueType type = call.type(v);
    switch (column.kind) {
      case dao::ColumnKind::Text:
        if (type != dao::ValueType::Text) return false;
        if (column.maxLength <= 0 || call.bytes(v) <= column.maxLength) return true;
        return utf16Length(call.utf8(v)) <= column.maxLength;
      case dao::ColumnKind::Date:
        return type == dao::ValueType::Text && isStoredDateForm(call.utf8(v));
      case dao::ColumnKind::Double:
        return type == dao::ValueType::Real && std::isfinite(call.real(v));
      case dao::ColumnKind::Integer:
        return type == dao::ValueType::Integer;
      case dao::ColumnKind::Boolean:
        return type == dao::ValueType::Integer && (call.integer(v) == 0 || call.integer(v) == 1);
      case dao::ColumnKind::Binary:
        return type == dao::ValueType::Blob;
      case dao::ColumnKind::Other:
        return true;
    }
    return false;
  }

  // mh_record_value(slot, value, row): the value converted for the slot's
  // column, or the refusal.
  static void convert(dao::FunctionCall& call) {
    auto* state = static_cast<State*>(call.data());
    const int slot = int(call.integer(0));
    constexpr int value = 1, row = 2;
    if (slot == 0) ++state->rows;
    if (slot < 0 || slot >= state->columns.size()) {
      call.returnError("no such column");
      return;
    }
    const dao::ColumnInfo& column = state->columns[slot];
    const dao::ValueType type = call.type(value);
    if (type == dao::ValueType::Null) {
      call.returnNull();
      return;
    }
    if (type == dao::ValueType::Text && call.bytes(value) > kMaxTextBytes) {
      state->refuse(call, row,
                    column.name + QStringLiteral("的值长达%1字节，超过了文字所能容许的%2字节")
                                      .arg(call.bytes(value))
                                      .arg(kMaxTextBytes));
      return;
    }
    if (storedAlready(call, value, column)) {
      call.returnArgument(value);
      return;
    }
    if (column.kind == dao::ColumnKind::Double && type == dao::ValueType::Integer) {
      call.returnReal(double(call.integer(value)));
      return;
    }
    try {
      call.returnValue(dao::convertForColumn(call.value(value), column));
    } catch (const dao::Error& e) {
      state->refuse(call, row, e.description());
    }
  }

  // mh_record_stored(first slot, values...): 1 when every value is already
  // in the form its column stores and within the sizes allowed.
  static void stored(dao::FunctionCall& call) {
    auto* state = static_cast<State*>(call.data());
    const int first = int(call.integer(0));
    if (first == 0) ++state->rows;
    for (int i = 1; i < call.argumentCount(); ++i) {
      const int slot = first + i - 1;
      const dao::ValueType type = call.type(i);
      if (slot >= state->columns.size() || (type == dao::ValueType::Text && call.bytes(i) > kMaxTextBytes) ||
          (type != dao::ValueType::Null && !storedAlready(call, i, state->columns[slot]))) {
        call.returnInteger(0);
        return;
      }
    }
    call.returnInteger(1);
  }

  bool keepGoing() {
    if (progress && !progress(rows.load())) {
      stopped = true;
      return false;
    }
    return true;
  }
};

namespace {
// Only statements of the program call the conversion and the check; a
// schema read from a file never does.
constexpr dao::FunctionTraits kProgramOnly{.deterministic = false, .programStatementsOnly = true};
}  // namespace

RecordBulkCopy::RecordBulkCopy(dao::Database& db, Progress progress) : db_(db), state_(std::make_unique<State>()) {
  state_->progress = std::move(progress);
  if (!db_.isOpen()) throw dao::Error(QStringLiteral("数据库已关闭"), dao::ErrorKind::Other);
  if (!db_.defineFunction(kFunction, 3, kProgramOnly, &State::convert, state_.get()) ||
      !registerStoredCheck(db_, state_.get()))
    throw dao::Error(QStringLiteral("无法准备数据的转换"), dao::ErrorKind::Other);
  // A value larger than this is refused by the engine before it is read into memory.
  previousLengthLimit_ = db_.limitValueSize(int(kMaxValueBytes));
  db_.watchProgress(kProgressSteps, [state = state_.get()] { return state->keepGoing(); });
}

bool RecordBulkCopy::registerStoredCheck(dao::Database& db, State* state) {
  return db.defineFunction(kStoredCheck, -1, kProgramOnly, &State::stored, state);
}

RecordBulkCopy::~RecordBulkCopy() {
  if (!db_.isOpen()) return;
  db_.watchProgress(0, {});
  db_.limitValueSize(previousLengthLimit_);
  db_.removeFunction(kFunction, 3);
  db_.removeFunction(kStoredCheck, -1);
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
    try {
      auto db = dao::Database::openReadOnly(uri);
      if (!RecordBulkCopy::registerStoredCheck(*db, state)) return false;
      db->limitValueSize(int(RecordBulkCopy::kMaxValueBytes));
      db->watchProgress(kProgressSteps, [this] { return !stop_.load(); });
      // Sound when no row needs the careful way.
      const bool sound = !db->scalar(sql).isValid();
      db->close();
      return sound;
    } catch (const dao::Error&) {
      return false;
    }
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
    if (state_->stopped) throw dao::Error(QStringLiteral("已取消"), dao::ErrorKind::Interrupted);
    if (e.kind() == dao::ErrorKind::TooBig)
      throw dao::Error(rowsCalled + QStringLiteral("中有超过%1MB的值，太大了。").arg(kMaxValueBytes >> 20),
                       dao::ErrorKind::TooBig);
    throw;
  }
}

}  // namespace mh
