#pragma once
// A forward-only cursor over the rows of one query, read by column position
// (0-based, the order the tables are specified in) or by column name (without
// regard to case). It stands on the first row as soon as it is made; eof()
// tells whether a row is there.
//
// Copies share one cursor. Closing the database it came from (also through
// closeAll) closes it: a closed recordset reads as eof and never crashes.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace mh::dao {

class Database;

class Recordset {
 public:
  Recordset();  // a closed, empty recordset
  ~Recordset();
  Recordset(const Recordset&);
  Recordset& operator=(const Recordset&);
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  bool isOpen() const;
  bool eof() const;
  // Goes to the next row; at the end eof() becomes true. Throws Error when the
  // engine fails; does nothing on a closed or finished recordset.
  void moveNext();
  void close();

  int columnCount() const;
  QString columnName(int column) const;
  // The column declared type, e.g. "TEXT(250)", "DATE"; "" for an expression.
  QString declaredType(int column) const;
  // Position of a column by name without regard to case, -1 when none.
  int columnIndex(const QString& name) const;

  // The value of a column in the current row: qlonglong, double, QString or
  // QByteArray; an invalid QVariant for Null (and at eof or when closed).
  // A position out of range or an unknown name throws Error.
  QVariant value(int column) const;
  QVariant value(const QString& name) const;
  bool isNull(int column) const;
  // The value as a whole number, straight from the engine (0 for Null, a
  // real cut to its whole part): for reading many keys, which would
  // otherwise each pass through a QVariant.
  qint64 integer(int column) const;
  // The engine's own value of a column, without a QVariant or a copy, for
  // streaming many rows straight out again (the spreadsheet export). A
  // text is UTF-8, NUL-terminated, and valid until the next moveNext().
  struct RawValue {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    double real = 0;  // Integer and Real
    const char* text = nullptr;
    int bytes = 0;
  };
  RawValue raw(int column) const;
  // The value as text, "" for Null.
  QString text(int column) const;
  QString text(const QString& name) const;
  // Size of the value in bytes (UTF-8 for text), 0 for Null.
  qint64 fieldSize(int column) const;

  // The remaining rows read into memory; the recordset is at eof afterwards.
  std::vector<QVariantList> readAll();
  QStringList columnNames() const;

  struct State;

 private:
  friend class Database;
  explicit Recordset(std::shared_ptr<State> state);
  const State& live() const;
  std::shared_ptr<State> state_;
};

}  // namespace mh::dao
