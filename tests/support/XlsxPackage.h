#pragma once
// The smallest .xlsx packages for the reader's tests, zipped with libzip
// from XML the test writes itself: one worksheet called "表" holding the
// given <sheetData> content, and a shared-string table when one is given.
// Tests link libzip themselves (the program only opens it at run time).
#include <zip.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace mh::testing {

inline QByteArray SheetXml(const QByteArray& sheetData) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         sheetData + "</sheetData></worksheet>";
}

inline QByteArray SharedStringsXml(const QByteArray& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
         entries + "</sst>";
}

// Styles whose cell format 1 shows dates (format 14), for cells written s="1".
inline QByteArray DateStylesXml() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs>"
         "</styleSheet>";
}

// sheet: the whole worksheet part; shared: the whole shared-string part ("" = none);
// styles: the whole styles part ("" = none); date1904: the workbook counts
// its days from 1904.
inline bool WriteXlsxPackage(const QString& path, const QByteArray& sheet, const QByteArray& shared = {},
                             const QByteArray& styles = {}, bool date1904 = false) {
  const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  QByteArray workbookRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  if (!shared.isEmpty())
    workbookRels += "<Relationship Id=\"rId2\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
  if (!styles.isEmpty())
    workbookRels += "<Relationship Id=\"rId3\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>";
  workbookRels += "</Relationships>";
  const std::vector<std::pair<const char*, QByteArray>> parts = {
      {"_rels/.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           rel.chopped(1) + "\">" + (date1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets><sheet name=\"表\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", workbookRels},
      {"xl/worksheets/sheet1.xml", sheet},
      {"xl/sharedStrings.xml", shared},
      {"xl/styles.xml", styles},
  };
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  for (const auto& [name, bytes] : parts) {
    if (bytes.isEmpty()) continue;
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

}  // namespace mh::testing
