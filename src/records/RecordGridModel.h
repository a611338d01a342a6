#pragma once
// The record grid's rows: the records of a bill type under the query
// condition, newest first, fetched page by page as the view asks for them.
// Reloading reads only the IDs; a page of whole rows is read when the view
// first shows one of its rows, so 100,000 records open and scroll like 100.
//
// Columns: 0 running number (1 = newest), 1 ID, 2.. the block columns of
// pj_rec in order. The header of block column i is its caption.
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>
#include <memory>

namespace mh {

namespace dao {
class Database;
}

class RecordGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 200;

  explicit RecordGridModel(QObject* parent = nullptr);
  ~RecordGridModel() override;

  // Reads the IDs of path's records under condition. captions[i] is the
  // caption of block i (1..n; a blank one becomes "第i列"); columns beyond
  // the blocks keep their names. Throws dao::Error (a file that cannot be
  // read, a condition the database cannot use); the model is then empty.
  void reload(const QString& path, const QString& condition, const QStringList& blockCaptions);
  // Empties the model and closes the file.
  void clear();
  // Closes the file (a backup or a rebuild needs it); the next page reopens it.
  void release();

  int recordCount() const { return int(ids_.size()); }
  // ID of grid row `row` (1 = newest), 0 = none.
  qint64 idAtRow(int row) const { return row >= 1 && row <= ids_.size() ? ids_[row - 1] : 0; }
  // Grid row (1 = newest) of an ID, 0 = not listed.
  int rowOfId(qint64 id) const;
  // Stored text of grid row `row` (1-based), block column c (2..).
  QString cellText(int row, int column) const;
  QString caption(int column) const;
  int loadedPages() const { return int(pages_.size()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const QVector<QStringList>* page(int pageIndex) const;
  // Drops rows, pages and the connection; the model then belongs to path.
  void forget(const QString& path, const QString& condition);

  QString path_;
  QString condition_;
  QStringList captions_;  // per model column
  QVector<qint64> ids_;
  mutable std::shared_ptr<dao::Database> db_;
  mutable QHash<int, QVector<QStringList>> pages_;
  mutable QVector<int> pageOrder_;  // least recently loaded first
};

}  // namespace mh
