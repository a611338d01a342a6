// The record grid's rows: the records of a bill type under the query, newest first, fetched page by page as the view
// asks for them.
#include "RecordGridModel.h"

#include <QColor>

#include "RecordGridPages.h"

namespace mh {

namespace {
// Eviction below drops pages in the order they were loaded, not by last use, once this many are
// held.
constexpr int kKeptPages = 64;  // pages kept in memory while scrolling
}

RecordGridModel::RecordGridModel(QObject* parent) : QAbstractTableModel(parent) {}

RecordGridModel::~RecordGridModel() { release(); }

// Drops only the store's connection and the cached pages; the IDs, numbers and captions stay until
// forget clears them.
void RecordGridModel::release() {
  if (store_) store_->release();
  pages_.clear();
  pageOrder_.clear();
}

// When the new store shares the current one's connection, only the cached pages go and the
// connection stays open; otherwise release lets the old store's connection go first.
// failureReported_ is reset so the next read failure is reported once more.
void RecordGridModel::forget(std::optional<RecordStore> store, const RecordQuery& query) {
  // The same connection stays open: whoever replaces the file closes it.
  if (store && store_ && store->sharesConnectionWith(*store_)) {
    pages_.clear();
    pageOrder_.clear();
  } else {
    release();
  }
  store_ = std::move(store);
  ids_.clear();
  numbers_.clear();
  captions_.clear();
  query_ = query;
  failureReported_ = false;
}

void RecordGridModel::clear() {
  beginResetModel();
  forget(std::nullopt, RecordQuery{});
  endResetModel();
}

void RecordGridModel::reload(const QString& path, const RecordQuery& query, const QStringList& blockCaptions) {
  reload(RecordStore(path, QString()), query, blockCaptions);
}

// If reading columns or IDs throws, the model is emptied and the reset is ended before rethrowing,
// so attached views never stay inside an unfinished reset.
void RecordGridModel::reload(const RecordStore& store, const RecordQuery& query, const QStringList& blockCaptions) {
  beginResetModel();
  forget(store, query);
  try {
    const QList<dao::ColumnInfo> columns = store_->recordColumns();
    ids_ = RecordGridPages(*store_).idsUnder(query);
    // Column 0 holds the row number and column 1 the ID; each record column from the second on
    // gets a caption. E.g. four record columns and captions {"日期", " "}: "", "ID", "日期",
    // columnName(2), then the fourth column's own name.
    captions_ << QString() << QStringLiteral("ID");
    for (int c = 1; c < columns.size(); ++c) {
      const QString given = c - 1 < blockCaptions.size() ? blockCaptions[c - 1].trimmed() : QString();
      if (c - 1 < blockCaptions.size())
        captions_ << (given.isEmpty() ? RecordStore::columnName(c) : given);
      else
        captions_ << columns[c].name;
    }
  } catch (...) {
    forget(std::nullopt, RecordQuery{});
    endResetModel();
    throw;
  }
  endResetModel();
}

// Returns the 1-based grid row of id, or 0 when it is not listed.
int RecordGridModel::rowOfId(qint64 id) const {
  const int k = int(ids_.indexOf(id));
  return k < 0 ? 0 : k + 1;
}

// Page p covers positions p*kPageSize up to the smaller of the list's end and (p+1)*kPageSize,
// minus one; a page already held is returned without a read.
const RecordGridModel::Page* RecordGridModel::page(int pageIndex) const {
  auto found = pages_.constFind(pageIndex);
  if (found != pages_.constEnd()) return &*found;
  const int first = pageIndex * kPageSize;
  if (first >= ids_.size() || !store_) return nullptr;
  const int last = std::min(int(ids_.size()), first + kPageSize) - 1;
  Page rows;
  try {
    // The IDs run downwards: the page is the records between its first and
    // last ID, each found again by its ID.
    rows = RecordGridPages(*store_).rowTextsBetween(std::max(ids_[first], ids_[last]), std::min(ids_[first], ids_[last]), query_);
  } catch (const dao::Error& e) {
    // Not kept: the next paint tries again. The user hears of it once.
    if (!failureReported_) {
      failureReported_ = true;
      const QString message = QStringLiteral("记录无法读取，表格中的行留空：") + e.description();
      // page is const, so the cast is needed to emit; the queued call delivers the signal after
      // the current paint returns, not from inside data().
      auto* self = const_cast<RecordGridModel*>(this);
      QMetaObject::invokeMethod(
          self, [self, message] { emit self->readFailed(message); }, Qt::QueuedConnection);
    }
    return nullptr;
  }
  if (pages_.size() >= kKeptPages && !pageOrder_.isEmpty()) pages_.remove(pageOrder_.takeFirst());
  pageOrder_.append(pageIndex);
  return &*pages_.insert(pageIndex, rows);
}

// row is 1-based; a row outside the list gives an empty text.
QString RecordGridModel::cellText(int row, int column) const {
  if (row < 1 || row > ids_.size()) return QString();
  // After a removal, numbers_ keeps each remaining row's original number instead of its position.
  if (column == 0) return QString::number(numbers_.isEmpty() ? row : numbers_[row - 1]);
  const qint64 id = ids_[row - 1];
  if (column == 1) return QString::number(id);
  const Page* rows = page((row - 1) / kPageSize);
  if (!rows) return QString();
  auto cells = rows->constFind(id);
  if (cells == rows->constEnd()) return QString();
  // Page texts start at grid column 2, so column c reads entry c-2; a short entry list gives empty
  // cells.
  return column - 2 < cells->size() ? (*cells)[column - 2] : QString();
}

void RecordGridModel::removeGridRow(int row) {
  if (row < 1 || row > ids_.size()) return;
  // On the first removal the numbers are filled as 1..n. E.g. with five rows, removing row 2
  // leaves 1, 3, 4, 5.
  if (numbers_.isEmpty()) {
    numbers_.resize(ids_.size());
    for (int i = 0; i < numbers_.size(); ++i) numbers_[i] = i + 1;
  }
  beginRemoveRows(QModelIndex(), row - 1, row - 1);
  ids_.remove(row - 1);
  numbers_.remove(row - 1);
  // Pages are found by row: the rows after this one moved up.
  pages_.clear();
  pageOrder_.clear();
  endRemoveRows();
  emit headerDataChanged(Qt::Horizontal, 0, 0);  // the count
}

QString RecordGridModel::caption(int column) const { return captions_.value(column); }

int RecordGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids_.size()); }

int RecordGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(captions_.size());
}

QVariant RecordGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The view's rows are 0-based, while cellText counts from 1.
  if (role == Qt::DisplayRole) return cellText(index.row() + 1, index.column());
  if (role == Qt::ForegroundRole) return QColor(Qt::black);
  return {};
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return caption(section);
  return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace mh
