#pragma once
// The record database of one bill type (data/data_<code>.dat): its records
// as BillRecord values and the pictures of its photo blocks. Every value is
// bound; each text is converted for the type its column was given (by the
// block's statistic role when the column was made) before it is written.
//
// Every statement on the record database's pj_rec and photo tables lives
// here: the grid, the record save, printing, the designer, the history
// lookup and the reports read and write records through this one class.
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "RecordAggregation.h"
#include "RecordQuery.h"
#include "billmodel/BillRecord.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/BillTemplate.h"
#include "common/GridRowSource.h"
#include "platform/DaoDatabase.h"

namespace mh {

// A picture of a photo block to write together with its record.
struct PhotoChange {
  enum class Action { Store, Remove };
  Action action = Action::Store;
  int block = 0;     // 字段号: the photo block's number
  int box = 0;       // 图号: the number of its photo box
  QString photoId;   // PhotoId
  QByteArray bytes;  // the picture file's bytes (Store)
};

// A record read with its values typed by their columns, block 1 at index 0
// (value() takes the block's number); text as QString, numbers as double, dates as QDate (QDateTime
// when a time is stored), an empty block as an invalid QVariant. A value
// that does not fit its column's type comes back as stored.
struct TypedRecord {
  qint64 id = 0;
  QVector<QVariant> values;
  QVariant value(int block) const { return values.value(blockIndexOf(block)); }
};

// One refused value of insertMany: its row (0 = the first row given) and
// block, and why.
struct RecordInsertFailure {
  int row = 0;
  int block = 0;
  QString message;
};

struct RecordInsertResult {
  static constexpr int kKeptFailures = 100;
  int inserted = 0;  // rows written; 0 unless everything went in
  // The first kKeptFailures refused values, in the order given, and how
  // many there were in all.
  QVector<RecordInsertFailure> failures;
  int failureCount = 0;
  bool cancelled = false;
  bool ok() const { return failures.isEmpty() && !cancelled; }
};

// What a row source of insertMany hands back.
enum class RowFeed { Row, End, Cancel };

// One value of a row for insertCells: none, a number, or a text as its
// UTF-8 bytes (utf8::text reads them), valid until the source is asked for
// the next row.
struct InsertCell {
  enum class Kind { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  const char* utf8 = nullptr;
  qsizetype bytes = 0;
  qsizetype utf16Units = -1;  // the text's UTF-16 length when known, else -1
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
  // The connection itself, for a save that also writes the file's number
  // counter in the same transaction. Opened when it is closed.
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

  // The IDs of the records under query, in its order. Throws dao::Error,
  // also with the reason a query is refused.
  QVector<qint64> idsUnder(const RecordQuery& query) const;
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
  // Whole rows of the records with IDs between lowId and highId (both
  // included) under query, as display texts keyed by ID (index 0 = the
  // first block column). The grid reads its pages so. Throws dao::Error.
  QHash<qint64, QStringList> rowTextsBetween(qint64 highId, qint64 lowId, const RecordQuery& query) const;

  // Writes record as a new row (record.id 0) or over the row record.id, and
  // the photo changes of that record, all in one transaction; returns the
  // record's ID. Block texts go to columns 1..min(n, columns); "" is stored
  // as Null (so an emptied block is saved empty). Throws dao::Error: a value
  // that does not fit its column (the message names the block), an update
  // that finds no row, any failure of the engine; nothing is written then.
  qint64 save(const BillTemplate& tpl, const BillRecord& record, const QVector<PhotoChange>& photos = {}) const;
  // The same inside an open database and a transaction the caller holds.
  static qint64 saveInto(dao::Database& db, const QString& billCode, const BillTemplate& tpl, const BillRecord& record,
                         const QVector<PhotoChange>& photos);

  // Inserts the rows in one transaction: row values are for blocks 1, 2, ..
  // in order, each converted by its column's type ("" and Null stored as
  // Null) and checked as save() checks a block's text (a number text of
  // more digits than a number keeps is refused). Every value that does not
  // fit is collected with its row and block; when there is any, or the
  // source cancels, nothing is written.
  // Throws dao::Error for a failure of the engine (nothing written then).
  RecordInsertResult insertMany(const std::function<RowFeed(QVariantList& row)>& next) const;
  RecordInsertResult insertMany(const QVector<QVariantList>& rows) const;
  // The same for rows of cells (row[0] = block 1): each goes in as the
  // double or the QString of its text would, converted and checked alike;
  // a row may be shorter or longer than the blocks;
  // the common values (texts for text columns, ISO days for date columns,
  // numbers for number columns) are bound as they are, without either.
  RecordInsertResult insertCells(const std::function<RowFeed(std::vector<InsertCell>& row)>& next) const;

  // Deletes the records with these IDs and their photo rows in one
  // transaction; returns the records deleted (IDs not there are skipped).
  // Throws dao::Error; nothing is deleted then.
  int deleteRecords(const QVector<qint64>& ids) const;
  // Removes repeated records: records equal in every block column form a
  // group whose lowest ID stays; the others go with their photo rows, in one
  // transaction. IDs of kept records do not change. Returns the records
  // removed; with none nothing is written. Throws dao::Error.
  int removeDuplicates() const;
  // The same inside a transaction the caller holds, on the record tables of
  // schema ("main" or an attached record database); billCode "" takes the
  // photo rows of removed records whatever bill code they carry.
  static int removeDuplicatesIn(dao::Database& db, const QString& schema, const QString& billCode);

  // Hands every group of request to visit in key order; visit returns false
  // to stop. Throws dao::Error, also with the reason a request is refused.
  // When cancel is given and turns true (from another thread), the query is
  // interrupted, also while the database is still grouping, and aggregate
  // returns without throwing.
  void aggregate(const AggregateRequest& request, const std::function<bool(const AggregateRow&)>& visit,
                 const std::atomic_bool* cancel = nullptr) const;

  // The stored pictures of one record: block number -> bytes (Null pictures
  // left out). Throws dao::Error.
  QMap<int, QByteArray> photosOf(qint64 recordId) const;
  // The first stored picture of a photo block over all records (the
  // designer shows it as the block's sample): nullopt when none is stored,
  // empty bytes for a Null picture. Throws dao::Error.
  std::optional<QByteArray> samplePhotoOf(int block) const;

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
