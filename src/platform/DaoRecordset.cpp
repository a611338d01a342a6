// A forward-only cursor over the rows of one query, read by column position (0-based, the order the tables are
// specified in) or by column name (without regard to case).
#include "platform/DaoRecordset.h"

#include <sqlite3.h>

#include <QHash>

#include "platform/DaoDatabase.h"
#include "platform/DaoError.h"
#include "platform/DaoRecordsetState.h"

namespace mh::dao {

namespace {

// Converts by the value's stored type in the current row, not by the column's declared type; text
// and blobs are copied.
QVariant columnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, column));
      return QVariant(QByteArray(p, sqlite3_column_bytes(stmt, column)));
    }
    default:
      return QVariant();
  }
}

// A single empty State is shared by every Recordset without one, so the readers below see zero
// columns and throw for any index instead of following a null pointer.
const Recordset::State& closedState() {
  static const Recordset::State closed;
  return closed;
}

}  // namespace

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
// Copies share state_, so stepping or closing one copy moves or closes every copy.
Recordset::Recordset(const Recordset&) = default;
Recordset& Recordset::operator=(const Recordset&) = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// Names and declared types are read once here. indexByName keeps only the first column of each
// lowercased name, so for "SELECT a.id, b.id" columnIndex("ID") gives 0.
Recordset::Recordset(std::shared_ptr<State> state) : state_(std::move(state)) {
  State& s = *state_;
  const int n = sqlite3_column_count(s.stmt);
  for (int i = 0; i < n; ++i) {
    const QString name = QString::fromUtf8(sqlite3_column_name(s.stmt, i));
    s.names << name;
    const char* decl = sqlite3_column_decltype(s.stmt, i);
    // An expression column has no declared type and gets an empty QString.
    s.declaredTypes << (decl ? QString::fromUtf8(decl) : QString());
    const QString key = name.toLower();
    if (!s.indexByName.contains(key)) s.indexByName.insert(key, i);
  }
}

const Recordset::State& Recordset::live() const { return state_ ? *state_ : closedState(); }

bool Recordset::isOpen() const { return state_ && state_->stmt; }
// True with no state, after the last row, or after the statement is finalized.
bool Recordset::eof() const { return !state_ || state_->eof || !state_->stmt; }

// At eof this returns at once. Any result other than a row sets eof first, so an error is thrown
// only once and later calls return quietly.
void Recordset::moveNext() {
  if (eof()) return;
  State& s = *state_;
  const int rc = sqlite3_step(s.stmt);
  if (rc == SQLITE_ROW) return;
  s.eof = true;
  if (rc != SQLITE_DONE) throw s.db->failure(QStringLiteral("读取记录失败"), rc);
}

// Finalizing goes through the shared state, so every copy sees the close.
void Recordset::close() {
  if (state_) state_->finalize();
}

int Recordset::columnCount() const { return live().names.size(); }

QString Recordset::columnName(int column) const {
  const auto& n = live().names;
  if (column < 0 || column >= n.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  return n[column];
}

QString Recordset::declaredType(int column) const {
  const auto& t = live().declaredTypes;
  if (column < 0 || column >= t.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  return t[column];
}

// Lowercasing both sides makes the lookup case-blind; -1 when no column has the name.
int Recordset::columnIndex(const QString& name) const { return live().indexByName.value(name.toLower(), -1); }

QStringList Recordset::columnNames() const { return live().names; }

// The index is checked against the names even past the end, so a bad index throws while a good one
// gives an invalid QVariant.
QVariant Recordset::value(int column) const {
  const State& s = live();
  if (column < 0 || column >= s.names.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  if (s.eof || !s.stmt) return QVariant();
  return columnValue(s.stmt, column);
}

QVariant Recordset::value(const QString& name) const {
  const int i = columnIndex(name);
  if (i < 0) throw Error(QStringLiteral("没有名为“%1”的列").arg(name));
  return value(i);
}

bool Recordset::isNull(int column) const {
  const State& s = live();
  if (column < 0 || column >= s.names.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  // Past the end or after close, every column counts as Null.
  return s.eof || !s.stmt || sqlite3_column_type(s.stmt, column) == SQLITE_NULL;
}

qint64 Recordset::integer(int column) const {
  const State& s = live();
  if (column < 0 || column >= s.names.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  // Also 0 for a Null cell; text and reals are converted by the engine.
  if (s.eof || !s.stmt) return 0;
  return sqlite3_column_int64(s.stmt, column);
}

// An integer is carried in real as a double, exact only up to 2^53.
Recordset::RawValue Recordset::raw(int column) const {
  const State& s = live();
  if (column < 0 || column >= s.names.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  RawValue v;
  if (s.eof || !s.stmt) return v;
  switch (sqlite3_column_type(s.stmt, column)) {
    case SQLITE_NULL:
      return v;
    case SQLITE_INTEGER:
      v.type = RawValue::Type::Integer;
      v.real = double(sqlite3_column_int64(s.stmt, column));
      return v;
    case SQLITE_FLOAT:
      v.type = RawValue::Type::Real;
      v.real = sqlite3_column_double(s.stmt, column);
      return v;
    case SQLITE_TEXT:
      v.type = RawValue::Type::Text;
      // The pointer stays valid until the next step or a request of another form for this column.
      v.text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, column));
      v.bytes = sqlite3_column_bytes(s.stmt, column);
      return v;
    // A blob gives only its type; text and bytes stay unset, and fieldSize() gives its length.
    default:
      v.type = RawValue::Type::Blob;
      return v;
  }
}

QString Recordset::text(int column) const {
  const State& s = live();
  if (column < 0 || column >= s.names.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  if (s.eof || !s.stmt) return QString();
  // Straight from the engine: grids read every cell as text. Reals are
  // formatted here, because the engine writes 8 as "8.0" where the user typed
  // "8". The engine keeps a column's own type beside its text, so value()
  // afterwards still sees an integer.
  switch (sqlite3_column_type(s.stmt, column)) {
    case SQLITE_NULL:
      return QString();
    case SQLITE_FLOAT:
      // 15 significant digits hide the binary noise of a double, so 8.0 gives "8" and 0.1 gives
      // "0.1".
      return QString::number(sqlite3_column_double(s.stmt, column), 'g', 15);
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, column)),
                               sqlite3_column_bytes(s.stmt, column));
  }
}

QString Recordset::text(const QString& name) const {
  const int i = columnIndex(name);
  if (i < 0) throw Error(QStringLiteral("没有名为“%1”的列").arg(name));
  return text(i);
}

// For a number this is the length of its text form, so the integer 1234 gives 4.
qint64 Recordset::fieldSize(int column) const {
  const State& s = live();
  if (column < 0 || column >= s.names.size()) throw Error(QStringLiteral("没有第%1列（从0数起）").arg(column));
  if (s.eof || !s.stmt) return 0;
  if (sqlite3_column_type(s.stmt, column) == SQLITE_NULL) return 0;
  return sqlite3_column_bytes(s.stmt, column);
}

// Reads from the current row to the end, so rows already stepped past are left out; the cursor
// ends at eof.
std::vector<QVariantList> Recordset::readAll() {
  std::vector<QVariantList> rows;
  const int n = columnCount();
  while (!eof()) {
    QVariantList row;
    row.reserve(n);
    // eof() was checked just above, so the statement is live and columnValue can read it without
    // the per-call checks of value().
    for (int i = 0; i < n; ++i) row << columnValue(state_->stmt, i);
    rows.push_back(std::move(row));
    moveNext();
  }
  return rows;
}

}  // namespace mh::dao
