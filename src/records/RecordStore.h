#pragma once
// The record database of one bill type (data/data_<code>.dat): its records
// as BillRecord values and the pictures of its photo blocks. Every value is
// bound; each text is converted for the type its column was given (by the
// block's statistic role when the column was made) before it is written.
//
// The grid, the record save, printing and the reports read and write records
// through this one class.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "designer/model/BillRecord.h"
#include "designer/model/BillTemplate.h"
#include "platform/DaoDatabase.h"

namespace mh {

// A picture of a photo block to write together with its record.
struct PhotoChange {
  enum class Action { Store, Remove };
  Action action = Action::Store;
  int block = 0;       // 字段号: the photo block's number
  int box = 0;         // 图号: the number of its photo box
  QString photoId;     // PhotoId
  QByteArray bytes;    // the picture file's bytes (Store)
};

class RecordStore {
 public:
  RecordStore(QString path, QString billCode) : path_(std::move(path)), code_(std::move(billCode)) {}

  const QString& path() const { return path_; }
  const QString& billCode() const { return code_; }
  bool exists() const;

  // "第" + block + "列".
  static QString columnName(int block);
  // The grid's query: "SELECT * from pj_rec ", then " where " and the
  // condition when there is one, then " order by [ID] desc".
  static QString gridQuery(const QString& condition);
  // A stored value as the blocks and the grid show it: "" for Null, whole
  // numbers without a point, other numbers with up to 15 significant digits.
  static QString valueText(const QVariant& value);

  // Opens the file. Throws dao::Error (missing file, no database).
  std::shared_ptr<dao::Database> open() const;
  // Columns of pj_rec less ID, read from the file. Throws dao::Error.
  int blockColumnCount() const;

  // The record with that ID with the texts of its block columns (index
  // 1..block columns); id 0 = the newest record. A record that is not there
  // comes back with id 0 and no texts. Throws dao::Error.
  BillRecord recordById(qint64 id) const;
  // The ID of grid row `row` (1 = newest) under the condition, 0 = none.
  // Throws dao::Error, also for a condition the database cannot use.
  qint64 idAtRow(int row, const QString& condition = QString()) const;
  // Number of records under the condition. Throws dao::Error.
  int count(const QString& condition = QString()) const;

  // Writes record as a new row (record.id 0) or over the row record.id, and
  // the photo changes of that record, all in one transaction; returns the
  // record's ID. Block texts go to columns 1..min(n, columns); "" is stored
  // as Null (so an emptied block is saved empty). Throws dao::Error: a value
  // that does not fit its column (the message names the block), an update
  // that finds no row, any failure of the engine; nothing is written then.
  qint64 save(const BillTemplate& tpl, const BillRecord& record, const QVector<PhotoChange>& photos = {}) const;
  // The same inside an open database and a transaction the caller holds.
  static qint64 saveInto(dao::Database& db, const QString& billCode, const BillTemplate& tpl,
                         const BillRecord& record, const QVector<PhotoChange>& photos);

  // The stored pictures of one record: block number -> bytes (Null pictures
  // left out). Throws dao::Error.
  QMap<int, QByteArray> photosOf(qint64 recordId) const;

  // True when some record holds value in the column of block. Throws dao::Error.
  bool anyRecordHolds(int block, const QString& value) const;

 private:
  QString path_;
  QString code_;
};

// The pattern that finds text anywhere inside a value with LIKE .. ESCAPE '\':
// "%", "_" and "\" typed by the user match themselves.
QString ContainsPattern(const QString& text);

}  // namespace mh
