#include "SpreadsheetImportController.h"

#include <QDate>
#include <QFile>

#include "common/spreadsheet/SpreadsheetValues.h"
#include "common/spreadsheet/WorkbookReader.h"
#include "records/RecordStore.h"

namespace mh {

namespace {

constexpr int kListedFailures = 10;

ImportNotice warning(const QString& text) { return {text, QString(), Dialogs::Icon::Warning}; }

// "工作表【名】第5行C列"
QString cellPlace(const QString& sheet, int sheetRow, int column) {
  return QStringLiteral("工作表【") + sheet + QStringLiteral("】第") + QString::number(sheetRow) +
         QStringLiteral("行") + spreadsheet::columnLetters(column) + QStringLiteral("列");
}

// The day of a date cell's "yyyy-MM-dd" text; invalid for any other text.
QDate dayOf(const QString& text) {
  if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return {};
  const auto number = [&](int from, int length) {
    int v = 0;
    for (int i = from; i < from + length; ++i) {
      const char16_t d = text[i].unicode();
      if (d < u'0' || d > u'9') return -1;
      v = v * 10 + (d - u'0');
    }
    return v;
  };
  const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
  return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

}  // namespace

SpreadsheetImportController::SpreadsheetImportController(QString recordDatabase, QString billCode, int blockColumns)
    : recordDatabase_(std::move(recordDatabase)),
      billCode_(std::move(billCode)),
      blockColumns_(std::max(0, blockColumns)) {}

std::optional<ImportNotice> SpreadsheetImportController::openWorkbook(const QString& path) {
  QString error;
  const std::unique_ptr<WorkbookReader> book = WorkbookReader::open(path, &error);
  if (!book) return warning(error);
  workbookPath_ = path;
  sheets_ = book->sheetNames();
  sheet_ = SheetContents{};
  sheetName_.clear();
  previewRows_ = 0;
  usedColumns_ = 0;
  return std::nullopt;
}

std::optional<ImportNotice> SpreadsheetImportController::loadSheet(const QString& name,
                                                                   const std::function<bool()>& keepGoing) {
  sheet_ = SheetContents{};
  sheetName_.clear();
  previewRows_ = 0;
  QString error;
  const std::unique_ptr<WorkbookReader> book = WorkbookReader::open(workbookPath_, &error);
  SheetContents read;
  if (!book || !book->readSheet(name, read, &error, keepGoing)) {
    if (error.isEmpty()) return std::nullopt;  // stopped by the user
    return ImportNotice{error, QStringLiteral("警告"), Dialogs::Icon::Information};
  }
  usedColumns_ = read.lastColumn;
  if (read.lastColumn != blockColumns_) {
    return ImportNotice{QStringLiteral("列数不符合，无法引入明细。\r\n\r\n工作表【") + name +
                            QStringLiteral("】列数：") + QString::number(read.lastColumn) +
                            QStringLiteral("\r\n票据【") + billCode_ + QStringLiteral("】字块数：") +
                            QString::number(blockColumns_),
                        QStringLiteral("警告"), Dialogs::Icon::Information};
  }
  sheet_ = std::move(read);
  sheetName_ = name;
  previewRows_ = std::max(0, sheet_.lastRow - 1);
  return std::nullopt;
}

QString SpreadsheetImportController::previewText(int k, int c) const {
  QString text = sheet_.cell(k + 1, c).text;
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

  const QString refused = QStringLiteral("以下单元格不能引入，没有写入任何明细记录：");
  // Error values (#N/A, #DIV/0! ...) are no data.
  QStringList failures;
  int failureCount = 0;
  for (int k = start; k <= end; ++k)
    for (int c = 1; c <= blockColumns_; ++c)
      if (sheet_.cell(k + 1, c).kind == SheetCell::Kind::Error && ++failureCount <= kListedFailures)
        failures << cellPlace(sheetName_, k + 1, c) + QStringLiteral("：错误值") + sheet_.cell(k + 1, c).text;
  const auto refusal = [&] {
    QString text = refused + QStringLiteral("\r\n") + failures.join(QStringLiteral("\r\n"));
    if (failureCount > kListedFailures)
      text += QStringLiteral("\r\n……共") + QString::number(failureCount) + QStringLiteral("处");
    return warning(text);
  };
  if (failureCount > 0) {
    result.notice = refusal();
    return result;
  }

  const int total = end - start + 1;
  int next = start;
  RecordInsertResult inserted;
  try {
    RecordStore store(recordDatabase_, billCode_);
    // Numbers for number columns and days for date columns go in as values:
    // the same the column makes of their texts, without reading them again.
    QVector<dao::ColumnKind> kinds;
    const QList<dao::ColumnInfo> columns = store.recordColumns();
    for (int c = 1; c <= blockColumns_; ++c) kinds << (c < columns.size() ? columns[c].kind : dao::ColumnKind::Text);
    inserted = store.insertMany([&](QVariantList& row) {
      // Asked every few hundred rows and once more before the rows are kept.
      if (progress && (next > end || (next - start) % 256 == 0) && !progress(next - start, total))
        return RowFeed::Cancel;
      if (next > end) return RowFeed::End;
      row.reserve(blockColumns_);
      for (int c = 1; c <= blockColumns_; ++c) {
        const SheetCell& cell = sheet_.cell(next + 1, c);
        if (cell.kind == SheetCell::Kind::Number && kinds[c - 1] == dao::ColumnKind::Double) {
          row << cell.number;
          continue;
        }
        if (cell.kind == SheetCell::Kind::Date && kinds[c - 1] == dao::ColumnKind::Date) {
          if (const QDate day = dayOf(cell.text); day.isValid()) {
            row << day;
            continue;
          }
        }
        const QString text = previewText(next, c);
        row << (text.isEmpty() ? QVariant() : QVariant(text));
      }
      ++next;
      return RowFeed::Row;
    });
  } catch (const dao::Error& e) {
    result.notice = warning(QStringLiteral("引入失败，没有写入任何明细记录：") + e.description());
    return result;
  }
  if (inserted.cancelled) {
    result.notice =
        ImportNotice{QStringLiteral("已取消引入，没有写入任何明细记录。"), QString(), Dialogs::Icon::Information};
    return result;
  }
  if (!inserted.failures.isEmpty()) {
    failureCount = int(inserted.failures.size());
    for (const RecordInsertFailure& f : inserted.failures) {
      if (failures.size() == kListedFailures) break;
      const int sheetRow = start + f.row + 1;
      failures << cellPlace(sheetName_, sheetRow, f.block) + QStringLiteral("：") + f.message;
    }
    result.notice = refusal();
    return result;
  }
  result.inserted = inserted.inserted;
  result.notice =
      ImportNotice{QStringLiteral("共引入了【") + QString::number(inserted.inserted) + QStringLiteral("】条明细记录。"),
                   QString(), Dialogs::Icon::Information};
  return result;
}

}  // namespace mh
