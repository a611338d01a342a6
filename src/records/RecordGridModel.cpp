#include "RecordGridModel.h"

#include <QColor>

#include "RecordStore.h"
#include "common/DbFiles.h"

namespace mh {

namespace {
constexpr int kKeptPages = 64;  // pages kept in memory while scrolling
}

RecordGridModel::RecordGridModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordGridModel::~RecordGridModel() { release(); }

void RecordGridModel::release() {
  if (db_) db_->close();
  db_.reset();
}

void RecordGridModel::forget(const QString& path, const QString& condition) {
  release();
  ids_.clear();
  captions_.clear();
  pages_.clear();
  pageOrder_.clear();
  path_ = path;
  condition_ = condition;
}

void RecordGridModel::clear() {
  beginResetModel();
  forget(QString(), QString());
  endResetModel();
}

void RecordGridModel::reload(const QString& path, const QString& condition, const QStringList& blockCaptions) {
  beginResetModel();
  forget(path, condition);
  try {
    db_ = OpenDataFile(path);
    QString sql = QStringLiteral("SELECT ID FROM pj_rec");
    if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
    sql += QStringLiteral(" ORDER BY ID DESC");
    dao::Recordset rs = db_->query(sql);
    const std::vector<QVariantList> rows = rs.readAll();
    ids_.reserve(qsizetype(rows.size()));
    for (const QVariantList& row : rows) ids_.append(row.value(0).toLongLong());
    const QList<dao::ColumnInfo> columns = db_->columns(QStringLiteral("pj_rec"));
    captions_ << QString() << QStringLiteral("ID");
    for (int c = 1; c < columns.size(); ++c) {
      const QString given = c - 1 < blockCaptions.size() ? blockCaptions[c - 1].trimmed() : QString();
      if (c - 1 < blockCaptions.size())
        captions_ << (given.isEmpty() ? RecordStore::columnName(c) : given);
      else
        captions_ << columns[c].name;
    }
  } catch (...) {
    forget(QString(), QString());
    endResetModel();
    throw;
  }
  endResetModel();
}

int RecordGridModel::rowOfId(qint64 id) const {
  const int k = int(ids_.indexOf(id));
  return k < 0 ? 0 : k + 1;
}

const QVector<QStringList>* RecordGridModel::page(int pageIndex) const {
  auto found = pages_.constFind(pageIndex);
  if (found != pages_.constEnd()) return &*found;
  const int first = pageIndex * kPageSize;
  if (first >= ids_.size()) return nullptr;
  const int last = std::min(int(ids_.size()), first + kPageSize) - 1;
  QVector<QStringList> rows;
  try {
    if (!db_ || !db_->isOpen()) db_ = OpenDataFile(path_);
    // The IDs run downwards: the page is the rows between its first and last ID.
    QString sql = QStringLiteral("SELECT * FROM pj_rec WHERE ID<=? AND ID>=?");
    if (!condition_.isEmpty()) sql += QStringLiteral(" AND (") + condition_ + ')';
    sql += QStringLiteral(" ORDER BY ID DESC");
    dao::Recordset rs = db_->query(sql, {ids_[first], ids_[last]});
    for (; !rs.eof(); rs.moveNext()) {
      QStringList cells;
      cells.reserve(rs.columnCount());
      for (int c = 1; c < rs.columnCount(); ++c) cells << RecordStore::valueText(rs.value(c));
      rows.append(cells);
    }
  } catch (const dao::Error&) {
    // A row that cannot be read shows empty; the grid goes on.
  }
  rows.resize(last - first + 1);
  if (pages_.size() >= kKeptPages && !pageOrder_.isEmpty()) pages_.remove(pageOrder_.takeFirst());
  pageOrder_.append(pageIndex);
  return &*pages_.insert(pageIndex, rows);
}

QString RecordGridModel::cellText(int row, int column) const {
  if (row < 1 || row > ids_.size()) return QString();
  if (column == 0) return QString::number(row);
  if (column == 1) return QString::number(ids_[row - 1]);
  const QVector<QStringList>* rows = page((row - 1) / kPageSize);
  if (!rows) return QString();
  const QStringList& cells = (*rows)[(row - 1) % kPageSize];
  return column - 2 < cells.size() ? cells[column - 2] : QString();
}

QString RecordGridModel::caption(int column) const { return captions_.value(column); }

int RecordGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids_.size()); }

int RecordGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(captions_.size());
}

QVariant RecordGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return cellText(index.row() + 1, index.column());
  if (role == Qt::ForegroundRole) return QColor(Qt::black);
  return {};
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return caption(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace mh
