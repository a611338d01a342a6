#pragma once
// Many rows into one table of a record database in one statement: every
// value goes through the same conversion a typed record's value goes through
// before it is stored (dao::convertForColumn, for the type of the column it
// lands in), values beyond a sane size are refused, and the caller sees the
// rows go by and may stop the copy. The statement runs inside the caller's
// transaction, so a refusal or a stop leaves nothing written once the caller
// rolls back.
//
// Values already in the form the conversion would store (ISO dates, numbers,
// texts within their length) pass without leaving the engine; only the others
// are converted in C++, so a copy of sound records costs little more than a
// plain INSERT .. SELECT.
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/DaoDatabase.h"

namespace mh {

class RecordBulkCopy {
 public:
  // A text block holds a line or two; a megabyte of text is no record.
  static constexpr qint64 kMaxTextBytes = qint64(1) << 20;
  // Any one value, pictures included.
  static constexpr qint64 kMaxValueBytes = qint64(64) << 20;

  struct Column {
    QString target;        // column of the target table
    QString sourceSql;     // SQL expression over the source rows (names quoted by the caller)
    dao::ColumnInfo type;  // the target column's type; its name is what messages call the column
  };

  // Rows converted so far, by every copy of this object; false stops the copy.
  using Progress = std::function<bool(qint64 rowsDone)>;

  // Registers the conversion with db's connection and limits the size of
  // values read through it until the object dies.
  explicit RecordBulkCopy(dao::Database& db, Progress progress = {});
  ~RecordBulkCopy();
  RecordBulkCopy(const RecordBulkCopy&) = delete;
  RecordBulkCopy& operator=(const RecordBulkCopy&) = delete;

  // Where the rows come from: the FROM clause (source, joins), an optional
  // WHERE condition and ORDER BY list, the expression that names a source row
  // in messages, and the values bound to the statement's ?1, ?2, ...
  //
  // wholeTable (a qualified table) may be given when the target table is new
  // and has the very columns of that table in its order, and the columns are
  // its columns one by one: when every row passes `where` and
  // wholeTableCheck (an SQL condition over the rows, may be empty) and holds
  // only stored-form values, the table is copied in one piece, IDs included.
  struct Source {
    QString from;
    QString where;
    QString order;
    QString row;
    QVariantList params;
    QString wholeTable;
    QString wholeTableCheck;
    // The file of wholeTable as a read-only URI and the table's own name in
    // it: given, the look over the rows runs on a connection of its own
    // beside the copy (only for a whole table with no where and no check).
    QString wholeTableFile;
    QString wholeTableName;
  };

  // INSERT INTO targetTable (columns' targets) SELECT the converted sources
  // FROM source. rowsCalled says what a row is ("记录") in messages. Returns
  // the rows inserted. Throws dao::Error with the refusal ("第7号记录：字块3的值
  // “2023-02-30”不是日期"), as interrupted when the progress
  // callback stopped it (ErrorKind::Interrupted), or as the engine reported.
  int copy(const QString& targetTable, const QVector<Column>& columns, const Source& source, const QString& rowsCalled);

  qint64 rowsDone() const;

  struct State;
  // Makes the stored-form check of state callable on db's connection.
  static bool registerStoredCheck(dao::Database& db, State* state);

 private:
  dao::Database& db_;
  std::unique_ptr<State> state_;
  int previousLengthLimit_ = 0;
};

}  // namespace mh
