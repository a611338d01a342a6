#include "XlsWorkbook.h"

#include <QFile>

#include "LibFreeXl.h"
#include "PasswordProtection.h"
#include "XlsRecordLengths.h"
#include "XlsSheetRows.h"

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
  // A password encrypts all but the records' headers, so libfreexl reads
  // no workbook there; that is said before it tries.
  if (IsPasswordProtectedWorkbook(path)) {
    *error = PasswordProtectedMessage(path);
    return nullptr;
  }
  // libfreexl follows the lengths the file gives past its own buffers: a
  // length that does not fit is a damaged file, refused before it reads.
  if (!XlsRecordLengths::fit(path)) {
    *error = damaged(path);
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
  std::unique_ptr<XlsWorkbook> book(new XlsWorkbook(handle, path));
  unsigned int info = 0;
  if (xls.info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
    *error = PasswordProtectedMessage(path);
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

std::unique_ptr<SheetRowReader> XlsWorkbook::openSheet(const QString& name, QString* error) {
  const int index = int(names_.indexOf(name));
  if (index < 0) {
    *error = QStringLiteral("工作簿中没有工作表【") + name + QStringLiteral("】");
    return nullptr;
  }
  // libfreexl gives booleans, error values and formulas' results as empty
  // cells; they are read from the sheet's records, or the sheet is refused
  // rather than read with those cells emptied.
  std::optional<XlsCellRecords> records = XlsCellRecords::read(path_, index, name);
  if (!records) {
    unsigned int version = 0;
    const bool old = LibFreeXl::get().info(handle_, FREEXL_BIFF_VERSION, &version) == FREEXL_OK && version < 5;
    *error = QStringLiteral("工作表【") + name +
             (old ? QStringLiteral("】是Excel 5.0以前的格式，无法读取其中的逻辑值和公式结果；请在电子表格程序中另存为新格式后再选择它")
                  : QStringLiteral("】无法读取，文件可能已损坏"));
    return nullptr;
  }
  return std::make_unique<XlsSheetRows>(handle_, static_cast<unsigned short>(index), name, std::move(*records));
}

}  // namespace mh
