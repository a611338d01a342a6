#pragma once
// The spreadsheet import dialog "引入Excel数据：": choose a workbook, one of
// its sheets, the first and last row to take, and append those rows as
// records of the open bill type. A thin view over
// SpreadsheetImportController; the record grid is reloaded afterwards.
#include <QDialog>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;

namespace mh {

class RecordEntry;
class SheetPreviewModel;
class SpreadsheetImportController;

class SpreadsheetImportDialog : public QDialog {
  Q_OBJECT

 public:
  // headers: the record grid's header texts (running number, ID, blocks);
  // widths: its column widths in pixels (may be empty); reload: reloads the
  // record grid after an import.
  SpreadsheetImportDialog(std::unique_ptr<SpreadsheetImportController> controller, const QStringList& headers, const QList<int>& widths,
         std::function<void()> reload, QWidget* owner);
  ~SpreadsheetImportDialog() override;

  SpreadsheetImportController& controller() { return *controller_; }

  QLabel* workbookLabel = nullptr;
  QToolButton* chooseWorkbookButton = nullptr;
  QWidget* rangeGroup = nullptr;
  QListWidget* sheetList = nullptr;
  QLineEdit* startRowEdit = nullptr;
  QLineEdit* endRowEdit = nullptr;
  QLineEdit* startColumnEdit = nullptr;
  QLineEdit* endColumnEdit = nullptr;
  QTableView* previewGrid = nullptr;
  QPushButton* importButton = nullptr;
  QPushButton* giveUpButton = nullptr;

  // A workbook chosen (open dialog), a sheet loaded, the import started.
  void chooseWorkbook();
  void LoadSheetIntoGrid(const QString& sheetName);
  void startImport();
  // Escape or the window's close button: not while a sheet is read or rows
  // are written (the work in progress has its own cancel).
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString caption() const;
  void applyWidths();

  std::unique_ptr<SpreadsheetImportController> controller_;
  SheetPreviewModel* preview_ = nullptr;
  QList<int> widths_;
  std::function<void()> reload_;
  bool busy_ = false;
};

// Prepares the import dialog for the open bill type of entry (headers and
// widths of its record grid, shown in owner's window) and shows it modally.
void ShowSpreadsheetImport(QWidget* owner, RecordEntry& entry);

}  // namespace mh
