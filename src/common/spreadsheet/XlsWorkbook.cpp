#include "XlsWorkbook.h"

#include <QFile>

#include "LibFreeXl.h"
#include "SpreadsheetValues.h"

namespace mh {

namespace {

QString damaged(const QString& path) {
  return QStringLiteral("无法读取这个EXCEL文件（文件已损坏、已加密或不是EXCEL工作簿）：") + path;
}

}  // namespace

std::unique_ptr<XlsWorkbook> XlsWorkbook::open(const QString& path, QString* error) {
  const LibFreeXl& xls = LibFreeXl::get();
  if (!xls.failure.isEmpty()) {
    *error = xls.failure;
    return nullptr;
  }
  const void* handle = nullptr;
  const QByteArray local = QFile::encodeName(path);
  const int rc = xls.open(local.constData(), &handle);
  if (rc != FREEXL_OK) {
    if (handle) xls.close(handle);
    *error = damaged(path);
    return nullptr;
  }
  std::unique_ptr<XlsWorkbook> book(new XlsWorkbook(handle));
  unsigned int info = 0;
  if (xls.info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
    *error = QStringLiteral("这个EXCEL文件设有密码，无法读取：") + path;
    return nullptr;
  }
  unsigned int sheets = 0;
  if (xls.info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK) {
    *error = damaged(path);
    return nullptr;
  }
  for (unsigned int i = 0; i < sheets && i < 65536; ++i) {
    const char* name = nullptr;
    if (xls.worksheetName(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name) {
      *error = damaged(path);
      return nullptr;
    }
    book->names_ << QString::fromUtf8(name);
  }
  return book;
}

XlsWorkbook::~XlsWorkbook() { LibFreeXl::get().close(handle_); }

bool XlsWorkbook::readSheet(const QString& name, SheetContents& out, QString* error,
                            const std::function<bool()>& keepGoing) {
  out = SheetContents{};
  const LibFreeXl& xls = LibFreeXl::get();
  const int index = int(names_.indexOf(name));
  if (index < 0) {
    *error = QStringLiteral("工作簿中没有工作表【") + name + QStringLiteral("】");
    return false;
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (xls.selectWorksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
      xls.worksheetDimensions(handle_, &rows, &columns) != FREEXL_OK) {
    *error = QStringLiteral("工作表【") + name + QStringLiteral("】无法读取，文件可能已损坏");
    return false;
  }
  for (unsigned int r = 0; r < rows; ++r) {
    if (keepGoing && r % 4096 == 0 && !keepGoing()) {
      error->clear();
      return false;
    }
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue value;
      if (xls.cellValue(handle_, r, c, &value) != FREEXL_OK) {
        *error = QStringLiteral("工作表【") + name + QStringLiteral("】的单元格") + spreadsheet::columnLetters(c + 1) +
                 QString::number(r + 1) + QStringLiteral("无法读取，文件可能已损坏");
        return false;
      }
      SheetCell cell;
      switch (value.type) {
        case FREEXL_CELL_INT:
          cell.kind = SheetCell::Kind::Number;
          cell.text = QString::number(value.value.int_value);
          cell.number = value.value.int_value;
          break;
        case FREEXL_CELL_DOUBLE:
          cell.kind = SheetCell::Kind::Number;
          cell.text = spreadsheet::numberText(value.value.double_value);
          cell.number = value.value.double_value;
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          cell.kind = SheetCell::Kind::Text;
          cell.text = QString::fromUtf8(value.value.text_value);
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
          cell.kind = SheetCell::Kind::Date;
          QString text = QString::fromUtf8(value.value.text_value);
          // A time of midnight adds nothing to a date.
          if (value.type == FREEXL_CELL_DATETIME && text.endsWith(QStringLiteral(" 00:00:00"))) text.chop(9);
          cell.text = text;
          break;
        }
        default:
          continue;  // empty
      }
      out.put(int(r) + 1, int(c) + 1, std::move(cell));
    }
  }
  return true;
}

}  // namespace mh
