#pragma once
// What the spreadsheet import dialog does, without its widgets: the workbook
// chosen, the sheets listed, the rows of the loaded sheet as the preview
// shows them, and the import of a range of them into the open bill type's
// record database. Workbooks are only read. Every cell is converted for its
// record column (the type its block's statistic role gave it) and all rows
// go in with one transaction: one cell that does not fit, a cancel or a
// failure of the database writes nothing.
//
// The sheet is never held whole: loading it reads it through once, keeping
// the rows the preview shows and counting the rest; the import reads it
// again and hands each row to the record database as it comes.
#include <QString>
#include <QStringList>
#include <QVector>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "common/spreadsheet/SheetRow.h"
#include "platform/Dialogs.h"

namespace mh {

// A box the dialog shows.
struct ImportNotice {
  QString text;
  QString title;
  Dialogs::Icon icon = Dialogs::Icon::Information;
};

class WorkbookReader;

class SpreadsheetImportController {
 public:
  // The preview shows at most this many data rows; the row count and the
  // import cover the whole sheet.
  static constexpr int kPreviewRows = 1000;

  // recordDatabase: the bill type's record file; blockColumns: the record
  // grid's columns less the running number and ID.
  SpreadsheetImportController(QString recordDatabase, QString billCode, int blockColumns);
  ~SpreadsheetImportController();

  const QString& billCode() const { return billCode_; }
  int blockColumns() const { return blockColumns_; }

  // Reads the sheet names of the workbook at path; they replace the sheet
  // list, so every name listed is a sheet of the workbook chosen. A workbook
  // that cannot be read leaves everything as it was.
  std::optional<ImportNotice> openWorkbook(const QString& path);
  const QString& workbookPath() const { return workbookPath_; }
  const QStringList& sheetList() const { return sheets_; }

  // Loads the sheet called name of the chosen workbook for the preview.
  // A sheet whose used range is not exactly blockColumns wide, or one the
  // workbook does not have, leaves an empty preview and a notice. keepGoing
  // false (asked now and then) stops the reading with an empty preview.
  std::optional<ImportNotice> loadSheet(const QString& name, const std::function<bool()>& keepGoing = {});
  // Data rows of the loaded sheet (sheet rows 2 .. the last used row).
  int previewRows() const { return previewRows_; }
  // Of them, the rows the preview shows (the first kPreviewRows).
  int shownRows() const { return std::min(previewRows_, kPreviewRows); }
  // Width of the used range of the loaded sheet.
  int usedColumns() const { return usedColumns_; }
  // The text of preview row k (sheet row k + 1, k up to shownRows()),
  // block c (sheet column c), with every "'" taken out.
  QString previewText(int k, int c) const;

  struct ImportResult {
    bool rangeAccepted = false;  // the rows given were checked and the import ran
    int inserted = 0;            // records really written
    std::optional<ImportNotice> notice;
    // Which row box needs correcting (1 start, 2 end), 0 none; the texts the
    // two boxes show afterwards.
    int focusBox = 0;
    QString startText;
    QString endText;
  };
  // Imports data rows start..end (the texts of the two boxes; swapped
  // when end < start), reading the sheet again. progress(done, total) is
  // called several times a second while rows go in; false cancels (nothing
  // is written).
  ImportResult importRows(const QString& startText, const QString& endText,
                          const std::function<bool(int done, int total)>& progress = {});

 private:
  QString recordDatabase_;
  QString billCode_;
  int blockColumns_;
  QString workbookPath_;
  QStringList sheets_;
  // The workbook chosen, kept open so its shared strings are read once.
  std::unique_ptr<WorkbookReader> book_;
  // Data rows 1..kPreviewRows of the loaded sheet that hold a value, by row.
  QVector<SheetRow> preview_;
  QString sheetName_;
  int previewRows_ = 0;
  int usedColumns_ = 0;
};

}  // namespace mh
