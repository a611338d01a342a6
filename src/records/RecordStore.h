#pragma once
// The record database of one bill type (data/data_<code>.dat): the connection
// to it and its records read back as BillRecord values. Every value is bound;
// each text is converted for the type its column was given (by the block's
// statistic role when the column was made) before it is written.
//
// Every statement on the record database's pj_rec and photo tables lives
// here or in one of the store's collaborators, each a class of its own built
// on a store (and so on its connection): RecordWriter writes records (one
// with its photo changes, or many rows at once), RecordGridPages reads the
// IDs a query lists and the rows of one page, RecordAggregator runs the
// grouped sums of reports, DuplicateRemoval removes repeated records and
// RecordPhotos reads the stored pictures. The grid, the record save,
// printing, the designer, the history lookup and the reports read and write
// records through them.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "RecordQuery.h"
#include "billmodel/BillRecord.h"
#include "billmodel/BlockNumber.h"
#include "common/GridRowSource.h"
#include "platform/DaoDatabase.h"

namespace mh {

// A record read with its values typed by their columns, block 1 at index 0
// (value() takes the block's number); text as QString, numbers as double, dates as QDate (QDateTime
// when a time is stored), an empty block as an invalid QVariant. A value
// that does not fit its column's type comes back as stored.
struct TypedRecord {
  qint64 id = 0;
  QVector<QVariant> values;
  QVariant value(int block) const { return values.value(blockIndexOf(block)); }
};

class RecordStore {
 public:
  // Copies share one connection to the file, opened on first use and kept
  // until release() or until the last copy goes. Closed from outside (a
  // backup, restore or rebuild closes every connection), it is opened again
  // on the next call. A store and its copies belong to one thread.
  RecordStore(QString path, QString billCode);

  const QString& path() const { return path_; }
  const QString& billCode() const { return code_; }
  bool exists() const;
  // Closes the connection; the next call opens it again.
  void release() const;
  bool isConnected() const;
  // True for copies of one store (they use one connection).
  bool sharesConnectionWith(const RecordStore& other) const { return connection_ == other.connection_; }
  // The connection itself, for the store's collaborators and for a save that
  // also writes the file's number counter in the same transaction. Opened
  // when it is closed.
  dao::Database& connection() const { return db(); }
  // The same, opened (when closed) waiting at most openingWaitMs for a lock
  // another program holds; the connection then waits as usual.
  dao::Database& connection(int openingWaitMs) const { return db(openingWaitMs); }

  // "第" + block + "列".
  static QString columnName(int block);
  // A stored value as the blocks and the grid show it: "" for Null, whole
  // numbers without a point, other numbers with up to 15 significant digits.
  static QString valueText(const QVariant& value);

  // The columns of pj_rec, ID first, read from the file. Throws dao::Error.
  QList<dao::ColumnInfo> recordColumns() const;
  // Columns of pj_rec less ID. Throws dao::Error (also when there is no pj_rec).
  int blockColumnCount() const;

  // The record with that ID with the texts of its block columns (block 1 at
  // index 0); id 0 = the newest record. A record that is not there
  // comes back with id 0 and no texts. Throws dao::Error.
  BillRecord recordById(qint64 id) const;
  // The record with that ID (not 0) read in an open database, inside a
  // transaction the caller holds. Throws dao::Error.
  static BillRecord recordByIdIn(dao::Database& db, qint64 id);
  // The records with these IDs (none 0) in the order given, read by one
  // statement; one that is not there comes back with id 0 and no texts.
  // Throws dao::Error.
  QVector<BillRecord> recordsByIds(const QVector<qint64>& ids) const;
  // The same with typed values; id 0 when the record is not there.
  TypedRecord typedRecordById(qint64 id) const;

  // Number of records under query. Throws dao::Error.
  int count(const RecordQuery& query = {}) const;
  // Hands every record under query to visit, typed, one at a time in the
  // query's order, without holding them all; visit returns false to stop.
  // Returns the records handed over. Throws dao::Error.
  qint64 forEachRecord(const RecordQuery& query, const std::function<bool(const TypedRecord&)>& visit) const;
  // The same records as cells straight from the engine, the block columns
  // only (cells[0] = block 1), typed as forEachRecord types them: for the
  // spreadsheet export, which writes millions of them.
  qint64 forEachRecordCells(const RecordQuery& query,
                            const std::function<bool(const GridCell* cells, int count)>& visit) const;

  // Deletes the records with these IDs and their photo rows in one
  // transaction; returns the records deleted (IDs not there are skipped).
  // Throws dao::Error; nothing is deleted then.
  int deleteRecords(const QVector<qint64>& ids) const;

  // True when some record holds value in the column of block. Throws dao::Error.
  bool anyRecordHolds(int block, const QString& value) const;
  // The values of block's column containing text (matched literally: "%"
  // and "_" find themselves), at most limit, newest record first, one per
  // record holding it. Throws dao::Error.
  QStringList valuesContaining(int block, const QString& text, int limit) const;

 private:
  dao::Database& db(int openingWaitMs = dao::Database::kBusyWaitMs) const;
  TypedRecord typedFrom(const dao::Recordset& rs, const QVector<dao::ColumnKind>& kinds) const;

  struct Connection;
  QString path_;
  QString code_;
  std::shared_ptr<Connection> connection_;
};

// The pattern that finds text anywhere inside a value with LIKE .. ESCAPE '\':
// "%", "_" and "\" typed by the user match themselves.
QString ContainsPattern(const QString& text);

}  // namespace mh
