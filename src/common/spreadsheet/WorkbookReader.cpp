// A spreadsheet workbook opened for reading only: its sheet names and the rows of one sheet.
#include "WorkbookReader.h"

#include <QFile>
#include <QFileInfo>

#include "XlsWorkbook.h"
#include "XlsxWorkbook.h"

namespace mh {

std::unique_ptr<WorkbookReader> WorkbookReader::open(const QString& path, QString* error) {
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    *error = QStringLiteral("文件不存在：") + path;
    return nullptr;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("文件无法读取：") + path;
    return nullptr;
  }
  const QByteArray head = file.read(8);
  file.close();
  if (head.startsWith("PK\x03\x04")) return XlsxWorkbook::open(path, error);
  if (head == QByteArray::fromHex("d0cf11e0a1b11ae1")) return XlsWorkbook::open(path, error);
  *error = QStringLiteral("这不是EXCEL工作簿，无法读取：") + path;
  return nullptr;
}

}  // namespace mh
