// The styles part of an .xlsx workbook, read for the one thing the import needs of it: which cell styles show their
// number as a date.
#include "XlsxDateStyles.h"

#include <QHash>
#include <QXmlStreamReader>

#include "SpreadsheetValues.h"

namespace mh {

bool ReadXlsxDateStyles(QIODevice* device, QVector<bool>& dateStyles) {
  QXmlStreamReader xml(device);
  QHash<int, QString> formats;
  bool inCellXfs = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QStringView tag = xml.name();
      if (tag == u"numFmt") {
        formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                       xml.attributes().value(QLatin1String("formatCode")).toString());
      } else if (tag == u"cellXfs") {
        inCellXfs = true;
      } else if (tag == u"xf" && inCellXfs) {
        const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
        dateStyles.append(spreadsheet::isDateFormat(id, formats.value(id)));
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
      inCellXfs = false;
    }
  }
  return !xml.hasError();
}

}  // namespace mh
