#pragma once
// The import dialog's preview grid: the header row of the record grid, then
// one row per data row the preview shows of the loaded sheet (column 0 its
// number, column 1 the empty ID, column c + 1 the text of sheet column c).
#include <QAbstractTableModel>
#include <QStringList>

namespace mh {

class SpreadsheetImportController;

class SheetPreviewModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  SheetPreviewModel(const SpreadsheetImportController& controller, QStringList headers, QObject* parent = nullptr);

  // Shows what the controller has loaded now.
  void refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const SpreadsheetImportController& controller_;
  QStringList headers_;
  int rows_ = 0;
};

}  // namespace mh
