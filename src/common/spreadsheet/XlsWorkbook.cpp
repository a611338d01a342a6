// An .xls workbook (the binary format of older spreadsheet programs), read from its records; the file is opened for
// reading only.
#include "XlsWorkbook.h"

#include "PasswordProtection.h"
#include "XlsSheetRows.h"

namespace mh {

// Dereferences error on every refusal, so it must not be null; each failing path returns nullptr
// with a message ending in the path.
std::unique_ptr<XlsWorkbook> XlsWorkbook::open(const QString& path, QString* error) {
  // A password encrypts all but the records' headers; that is said before
  // the records are read.
  if (IsPasswordProtectedWorkbook(path)) {
    *error = PasswordProtectedMessage(path);
    return nullptr;
  }
  XlsWorkbookStream::Refusal refusal;
  // read sets refusal to Damaged before anything else, so every nullopt lands on one of the cases
  // below.
  std::optional<XlsWorkbookStream> stream = XlsWorkbookStream::read(path, &refusal);
  if (!stream) {
    switch (refusal) {
      case XlsWorkbookStream::Refusal::PasswordProtected:
        *error = PasswordProtectedMessage(path);
        break;
      case XlsWorkbookStream::Refusal::OlderThanExcel5:
        *error = QStringLiteral("这个EXCEL文件是Excel 5.0以前的格式，无法读取；请在电子表格程序中另存为新格式后再选择它：") + path;
        break;
      case XlsWorkbookStream::Refusal::TooManyStrings:
        *error = QStringLiteral("这个EXCEL工作簿的共享字符串超过%1个，无法读取：").arg(WorkbookLimits::kSharedStrings) + path;
        break;
      case XlsWorkbookStream::Refusal::TooManyChars:
        *error = QStringLiteral("这个EXCEL工作簿的共享字符串共超过%1个字符，无法读取：").arg(WorkbookLimits::kSharedChars) + path;
        break;
      case XlsWorkbookStream::Refusal::Damaged:
        *error = QStringLiteral("无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）：") + path;
        break;
    }
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach; plain new is used instead.
  std::unique_ptr<XlsWorkbook> book(new XlsWorkbook(std::move(*stream)));
  // names_ keeps the stream's sheet order, so a name's index here is the same sheet's index in
  // stream_.sheets, which openSheet hands to XlsCellRecords::read.
  for (const XlsWorkbookStream::Sheet& sheet : book->stream_.sheets) book->names_ << sheet.name;
  return book;
}

std::unique_ptr<SheetRowReader> XlsWorkbook::openSheet(const QString& name, QString* error) {
  // indexOf gives the first match: with two sheets of one name, the earlier one is opened.
  const int index = int(names_.indexOf(name));
  if (index < 0) {
    *error = QStringLiteral("工作簿中没有工作表【") + name + QStringLiteral("】");
    return nullptr;
  }
  // Tells the cell limit apart from every other failure, which is reported as a possibly damaged
  // file.
  bool tooManyCells = false;
  std::optional<XlsCellRecords> cells = XlsCellRecords::read(stream_, index, &tooManyCells);
  if (!cells) {
    *error = QStringLiteral("工作表【") + name +
             (tooManyCells ? QStringLiteral("】有值的单元格超过%1个，无法读取").arg(WorkbookLimits::kCells)
                           : QStringLiteral("】无法读取，文件可能已损坏"));
    return nullptr;
  }
  return std::make_unique<XlsSheetRows>(std::move(*cells));
}

}  // namespace mh
