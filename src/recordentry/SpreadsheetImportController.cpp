// What the spreadsheet import dialog does, without its widgets: the workbook and its sheets, the preview's
// rows, and the import of a range of them into the open bill type's record database.
#include "SpreadsheetImportController.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/spreadsheet/SpreadsheetValues.h"
#include "common/spreadsheet/SheetRowReader.h"
#include "common/spreadsheet/ThreadedSheetRows.h"
#include "common/spreadsheet/WorkbookReader.h"
#include "records/DecimalNumber.h"
#include "records/RecordStore.h"
#include "records/RecordWriter.h"

namespace mh {

namespace {

constexpr int kListedFailures = 10;

ImportNotice warning(const QString& text) { return {text, QString(), Dialogs::Icon::Warning}; }

// "工作表【名】第5行C列"
QString cellPlace(const QString& sheet, int sheetRow, int column) {
  return QStringLiteral("工作表【") + sheet + QStringLiteral("】第") + QString::number(sheetRow) +
         QStringLiteral("行") + spreadsheet::columnLetters(column) + QStringLiteral("列");
}

// Asks a question of the user's side (events, cancel) at the first call
// and then several times a second, however long or short the stretches
// between the calls are.
class Throttle {
 public:
  explicit Throttle(std::function<bool()> ask) : ask_(std::move(ask)) {}
  bool keepGoing() {
    if (!ask_ || (clock_.isValid() && clock_.elapsed() < 40)) return true;
    clock_.start();
    return ask_();
  }

 private:
  std::function<bool()> ask_;
  QElapsedTimer clock_;
};

QString sheetFailure(const QString& name, const QString& error) {
  return error.isEmpty() ? QStringLiteral("工作表【") + name + QStringLiteral("】无法读取") : error;
}

}  // namespace

SpreadsheetImportController::~SpreadsheetImportController() = default;

SpreadsheetImportController::SpreadsheetImportController(QString recordDatabase, QString billCode, int blockColumns)
    : recordDatabase_(std::move(recordDatabase)),
      billCode_(std::move(billCode)),
      blockColumns_(std::max(0, blockColumns)) {}

std::optional<ImportNotice> SpreadsheetImportController::openWorkbook(const QString& path) {
  QString error;
  std::unique_ptr<WorkbookReader> book = WorkbookReader::open(path, &error);
  if (!book) return warning(error);
  book_ = std::move(book);
  workbookPath_ = path;
  sheets_ = book_->sheetNames();
  preview_.clear();
  sheetName_.clear();
  previewRows_ = 0;
  usedColumns_ = 0;
  return std::nullopt;
}

std::optional<ImportNotice> SpreadsheetImportController::loadSheet(const QString& name,
                                                                   const std::function<bool()>& keepGoing) {
  preview_.clear();
  sheetName_.clear();
  previewRows_ = 0;
  usedColumns_ = 0;
  const auto failed = [&](const QString& error) {
    preview_.clear();
    if (error.isEmpty()) return std::optional<ImportNotice>();  // stopped by the user
    return std::optional<ImportNotice>(ImportNotice{error, QStringLiteral("警告"), Dialogs::Icon::Information});
  };
  QString error;
  if (!book_) return failed(QStringLiteral("还没有选择EXCEL文件"));
  const std::unique_ptr<SheetRowReader> rows = book_->openSheet(name, &error);
  if (!rows) return failed(error);
  // Read through once: the rows the preview shows are kept, the others only
  // counted; row 1 holds the captions.
  Throttle throttle(keepGoing);
  rows->setKeepGoing([&] { return throttle.keepGoing(); });
  rows->keepCells(2, kPreviewRows + 1, blockColumns_);
  int lastRow = 0;
  int lastColumn = 0;
  SheetRow row;
  for (;;) {
    const SheetRowReader::Next next = rows->next(row);
    if (next == SheetRowReader::Next::End) break;
    if (next == SheetRowReader::Next::Stopped) return failed(QString());
    if (next == SheetRowReader::Next::Failed) return failed(sheetFailure(name, rows->error()));
    lastRow = row.row;
    lastColumn = std::max(lastColumn, row.lastColumn);
    if (row.row >= 2 && row.row <= kPreviewRows + 1) preview_.append(std::move(row));
  }
  usedColumns_ = lastColumn;
  if (lastColumn != blockColumns_) {
    preview_.clear();
    return ImportNotice{QStringLiteral("列数不符合，无法引入明细。\r\n\r\n工作表【") + name +
                            QStringLiteral("】列数：") + QString::number(lastColumn) +
                            QStringLiteral("\r\n票据【") + billCode_ + QStringLiteral("】字块数：") +
                            QString::number(blockColumns_),
                        QStringLiteral("警告"), Dialogs::Icon::Information};
  }
  preview_.squeeze();
  sheetName_ = name;
  previewRows_ = std::max(0, lastRow - 1);
  return std::nullopt;
}

QString SpreadsheetImportController::previewText(int k, int c) const {
  const auto at = std::lower_bound(preview_.cbegin(), preview_.cend(), k + 1,
                                   [](const SheetRow& r, int wanted) { return r.row < wanted; });
  if (at == preview_.cend() || at->row != k + 1) return QString();
  const SheetCell* cell = at->cell(c);
  if (!cell) return QString();
  QString text = at->displayText(*cell);
  if (text.contains(u'\'')) text.remove(u'\'');
  return text;
}

SpreadsheetImportController::ImportResult SpreadsheetImportController::importRows(
    const QString& startText, const QString& endText, const std::function<bool(int, int)>& progress) {
  ImportResult result;
  result.startText = startText;
  result.endText = endText;
  if (previewRows_ == 0) {
    result.notice = warning(QStringLiteral("还没有可引入的明细记录哦~"));
    return result;
  }
  // The two boxes: empty, or not a number, each says which.
  const auto readBox = [&](const QString& text, int box, double& value) {
    const QString which = box == 1 ? QStringLiteral("开始行") : QStringLiteral("结束行");
    if (text.trimmed().isEmpty()) {
      result.notice = warning(which + QStringLiteral("不能为空白"));
      result.focusBox = box;
      return false;
    }
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    if (!ok) {
      result.notice = warning(which + QStringLiteral("必须是数字！"));
      result.focusBox = box;
      (box == 1 ? result.startText : result.endText) = QStringLiteral("2");
      return false;
    }
    return true;
  };
  double first = 0;
  double last = 0;
  if (!readBox(startText, 1, first) || !readBox(endText, 2, last)) return result;
  if (last < first) {
    std::swap(first, last);
    std::swap(result.startText, result.endText);
  }
  // Rows that are no preview row cannot be taken.
  for (int box = 1; box <= 2; ++box) {
    const double v = box == 1 ? first : last;
    if (v != std::floor(v) || v < 1 || v > previewRows_) {
      result.notice = warning(QStringLiteral("开始行和结束行必须是1到") + QString::number(previewRows_) +
                              QStringLiteral("之间的整数"));
      result.focusBox = box;
      return result;
    }
  }
  const int start = int(first);
  const int end = int(last);
  if (!QFile::exists(recordDatabase_)) {
    result.notice = warning(QStringLiteral("can't find record file:\r\n") + recordDatabase_);
    return result;
  }
  result.rangeAccepted = true;

  // The sheet is read again, on a thread of its own while the rows before
  // are written; only the rows taken keep their cells.
  QString error;
  std::unique_ptr<SheetRowReader> sheetRows = book_ ? book_->openSheet(sheetName_, &error) : nullptr;
  if (!sheetRows) {
    result.notice = warning(sheetFailure(sheetName_, error));
    return result;
  }
  sheetRows->keepCells(start + 1, end + 1, blockColumns_);
  const auto rows = std::make_unique<ThreadedSheetRows>(std::move(sheetRows));
  const int total = end - start + 1;
  int next = start;  // the data row handed over next
  bool cancelled = false;
  Throttle throttle([&] { return !progress || progress(next - start, total); });
  rows->setKeepGoing([&] {
    cancelled = cancelled || !throttle.keepGoing();
    return !cancelled;
  });
  SheetRow sheetRow;
  bool haveRow = false;  // sheetRow holds the next row of the sheet
  bool sheetEnded = false;
  QString readFailure;

  // Error values (#N/A, #DIV/0! ...) are no data: refused like a value that
  // does not fit, after every row is looked at.
  struct Refused {
    int sheetRow;
    int column;
    QString message;
  };
  QVector<Refused> refused;
  int refusedCount = 0;

  RecordInsertResult inserted;
  try {
    RecordStore store(recordDatabase_, billCode_);
    // Numbers for number columns go in as numbers, the rest as the texts the
    // preview shows, handed on as the sheet's bytes where it has them.
    QVector<dao::ColumnKind> kinds;
    const QList<dao::ColumnInfo> columns = store.recordColumns();
    for (int c = 1; c <= blockColumns_; ++c) kinds << (c < columns.size() ? columns[c].kind : dao::ColumnKind::Text);
    // A number written as text (in a text column, say), one buffer a block,
    // and the text of a number that would lose digits.
    QVector<QByteArray> numberTexts(blockColumns_);
    QVector<QByteArray> exactTexts(blockColumns_);
    inserted = RecordWriter(store).insertCells([&](std::vector<InsertCell>& row) {
      if (cancelled || !throttle.keepGoing()) {
        cancelled = true;
        return RowFeed::Cancel;
      }
      if (next > end) {
        // Asked once more before the rows are kept.
        if (progress && !progress(total, total)) {
          cancelled = true;
          return RowFeed::Cancel;
        }
        return refusedCount > 0 ? RowFeed::Cancel : RowFeed::End;
      }
      // The sheet's rows holding values come in order; a row between them
      // is an empty record.
      const int wanted = next + 1;
      while (!sheetEnded && (!haveRow || sheetRow.row < wanted)) {
        switch (rows->next(sheetRow)) {
          case SheetRowReader::Next::Row:
            haveRow = true;
            break;
          case SheetRowReader::Next::End:
            haveRow = false;
            sheetEnded = true;
            break;
          case SheetRowReader::Next::Stopped:
            cancelled = true;
            return RowFeed::Cancel;
          case SheetRowReader::Next::Failed:
            readFailure = sheetFailure(sheetName_, rows->error());
            return RowFeed::Cancel;
        }
      }
      row.assign(std::size_t(blockColumns_), InsertCell{});
      if (haveRow && sheetRow.row == wanted) {
        for (const SheetCell& cell : sheetRow.cells) {
          if (cell.column > blockColumns_) break;
          InsertCell& value = row[std::size_t(cell.column - 1)];
          const dao::ColumnKind kind = kinds[cell.column - 1];
          // Values no block keeps: refused in every kind of block.
          const auto refuse = [&](const QString& why) {
            if (refused.size() < kListedFailures) refused.append({wanted, cell.column, why});
            ++refusedCount;
          };
          if (cell.kind == SheetCell::Kind::Error) {
            refuse(QStringLiteral("错误值") + sheetRow.text(cell));
          } else if (cell.kind == SheetCell::Kind::DatePastLastDay) {
            refuse(QStringLiteral("日期“") + sheetRow.text(cell) + QStringLiteral("”晚于9999-12-31，不是有效的日期"));
          } else if (cell.kind == SheetCell::Kind::Number && !std::isfinite(cell.number)) {
            refuse(QStringLiteral("“") + sheetRow.displayText(cell) + QStringLiteral("”不是有效的数字"));
          } else if (cell.kind == SheetCell::Kind::Number && kind == dao::ColumnKind::Double) {
            // The column keeps what the preview shows. A number that would
            // lose digits of its whole part goes on as the cell's own text
            // (or, when the sheet gave none, the exact text of its value),
            // which the store refuses as it refuses the same text typed.
            if (const std::optional<double> shown = spreadsheet::shownNumber(cell.number)) {
              value.kind = InsertCell::Kind::Number;
              value.number = *shown;
            } else {
              QByteArray& exact = exactTexts[cell.column - 1];
              const QByteArrayView own = sheetRow.utf8(cell);
              exact = !own.isEmpty() && DecimalNumber::parse(QString::fromLatin1(own))
                          ? own.toByteArray()
                          : spreadsheet::exactNumberText(cell.number).toLatin1();
              value = {InsertCell::Kind::Text, 0, exact.constData(), exact.size()};
            }
          } else if (cell.kind == SheetCell::Kind::Number) {
            // A text block keeps the number as the preview shows it.
            QByteArray& text = numberTexts[cell.column - 1];
            char shown[spreadsheet::kNumberTextBytes];
            text = QByteArray(shown, spreadsheet::writeNumberText(cell.number, shown));
            value = {InsertCell::Kind::Text, 0, text.constData(), text.size()};
          } else {
            // The row is not read again: its texts lose their "'" in place.
            char* const from = sheetRow.texts.data() + cell.textFrom;
            char* const to = std::remove(from, from + cell.textBytes, '\'');
            // Each "'" taken out was one byte and one unit.
            value = {InsertCell::Kind::Text, 0, from, to - from, cell.textUnits - (cell.textBytes - (to - from))};
          }
        }
      }
      ++next;
      return RowFeed::Row;
    });
  } catch (const dao::Error& e) {
    result.notice = warning(QStringLiteral("引入失败，没有写入任何明细记录：") + e.description());
    return result;
  }
  if (!readFailure.isEmpty()) {
    result.notice = warning(QStringLiteral("引入失败，没有写入任何明细记录：") + readFailure);
    return result;
  }
  if (cancelled) {
    result.notice =
        ImportNotice{QStringLiteral("已取消引入，没有写入任何明细记录。"), QString(), Dialogs::Icon::Information};
    return result;
  }
  for (const RecordInsertFailure& f : inserted.failures) refused.append({start + f.row + 1, f.block, f.message});
  refusedCount += inserted.failureCount;
  if (refusedCount > 0) {
    std::stable_sort(refused.begin(), refused.end(), [](const Refused& a, const Refused& b) {
      return a.sheetRow != b.sheetRow ? a.sheetRow < b.sheetRow : a.column < b.column;
    });
    QString text = QStringLiteral("以下单元格不能引入，没有写入任何明细记录：");
    for (int i = 0; i < refused.size() && i < kListedFailures; ++i)
      text += QStringLiteral("\r\n") + cellPlace(sheetName_, refused[i].sheetRow, refused[i].column) +
              QStringLiteral("：") + refused[i].message;
    if (refusedCount > kListedFailures)
      text += QStringLiteral("\r\n……共") + QString::number(refusedCount) + QStringLiteral("处");
    result.notice = warning(text);
    return result;
  }
  if (inserted.cancelled) {  // the source ended without a reason given
    result.notice = warning(QStringLiteral("引入失败，没有写入任何明细记录。"));
    return result;
  }
  result.inserted = inserted.inserted;
  result.notice =
      ImportNotice{QStringLiteral("共引入了【") + QString::number(inserted.inserted) + QStringLiteral("】条明细记录。"),
                   QString(), Dialogs::Icon::Information};
  return result;
}

}  // namespace mh
