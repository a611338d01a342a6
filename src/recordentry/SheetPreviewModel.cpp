// The import dialog's preview grid: the header row of the record grid, then one row per data row the preview shows of
// the loaded sheet (column 0 its number, column 1 the empty ID, column c + 1 the text of sheet column c).
#include "SheetPreviewModel.h"

#include "SpreadsheetImportController.h"

namespace mh {

SheetPreviewModel::SheetPreviewModel(const SpreadsheetImportController& controller, QStringList headers,
                                     QObject* parent)
    : QAbstractTableModel(parent), controller_(controller), headers_(std::move(headers)) {}

void SheetPreviewModel::refresh() {
  beginResetModel();
  rows_ = controller_.shownRows();
  endResetModel();
}

int SheetPreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int SheetPreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(headers_.size());
}

QVariant SheetPreviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return {};
  const int k = index.row() + 1;
  if (index.column() == 0) return k;
  if (index.column() == 1) return QString();
  return controller_.previewText(k, index.column() - 1);
}

QVariant SheetPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) return headers_.value(section);
  return {};
}

}  // namespace mh
