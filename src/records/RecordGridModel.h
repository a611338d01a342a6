#pragma once
// The record grid's rows: the records of a bill type under the query,
// newest first, fetched page by page as the view asks for them. Reloading
// reads only the IDs; a page of whole rows is read when the view first shows
// one of its rows, so 100,000 records open and scroll like 100. Cached rows
// are keyed by record ID: a record deleted underneath leaves its own row
// empty and moves no other row.
//
// Columns: 0 running number (1 = newest), 1 ID, 2.. the block columns of
// pj_rec in order. The header of block column i is its caption; the running
// numbers have none.
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <optional>

#include "RecordQuery.h"
#include "RecordStore.h"

namespace mh {

class RecordGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 200;

  explicit RecordGridModel(QObject* parent = nullptr);
  ~RecordGridModel() override;

  // Reads the IDs of path's records under query. captions[i] is the caption
  // of block i (1..n; a blank one becomes "第i列"); columns beyond the blocks
  // keep their names. Throws dao::Error (a file that cannot be read, a query
  // the record database refuses); the model is then empty.
  void reload(const QString& path, const RecordQuery& query, const QStringList& blockCaptions);
  // The same through store, whose connection the model then shares.
  void reload(const RecordStore& store, const RecordQuery& query, const QStringList& blockCaptions);
  // Empties the model and closes the file.
  void clear();
  // Closes the file (a backup, restore or rebuild needs it) and forgets the
  // cached rows; the next page reopens it and reads them again.
  void release();

  const RecordQuery& query() const { return query_; }
  int recordCount() const { return int(ids_.size()); }
  // ID of grid row `row` (1 = newest), 0 = none.
  qint64 idAtRow(int row) const { return row >= 1 && row <= ids_.size() ? ids_[row - 1] : 0; }
  // Grid row (1 = newest) of an ID, 0 = not listed.
  int rowOfId(qint64 id) const;
  // Takes grid row `row` out of the grid without reading the file again: the
  // other rows keep their running numbers until the next reload.
  void removeGridRow(int row);
  // Stored text of grid row `row` (1-based), block column c (2..).
  QString cellText(int row, int column) const;
  QString caption(int column) const;
  int loadedPages() const { return int(pages_.size()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 signals:
  // A page of rows could not be read (its rows show empty). Sent once per
  // reload, after the view's painting has finished (queued).
  void readFailed(const QString& message);

 private:
  using Page = QHash<qint64, QStringList>;
  const Page* page(int pageIndex) const;
  // Drops rows, pages and the connection; the model then reads store.
  void forget(std::optional<RecordStore> store, const RecordQuery& query);

  std::optional<RecordStore> store_;
  RecordQuery query_;
  QStringList captions_;  // per model column
  QVector<qint64> ids_;
  QVector<int> numbers_;  // running numbers once a row was taken out; empty = the row itself
  mutable QHash<int, Page> pages_;
  mutable QVector<int> pageOrder_;  // least recently loaded first
  mutable bool failureReported_ = false;
};

}  // namespace mh
