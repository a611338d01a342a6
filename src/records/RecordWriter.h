#pragma once
// Writing records into a bill type's record database: one record with its
// photo changes (the record save, the statistics preparation's first record)
// or many rows in one transaction (the spreadsheet import).
#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <vector>

#include "RecordStore.h"
#include "billmodel/BillRecord.h"
#include "billmodel/BillTemplate.h"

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

class RecordWriter {
 public:
  // Writes through store's connection.
  explicit RecordWriter(RecordStore store) : store_(std::move(store)) {}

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

 private:
  RecordStore store_;
};

}  // namespace mh
