/*
 * Reads a written .xlsx back for tests by pulling each part out with `unzip -p` and parsing it
 * with QXmlStreamReader. The styles part gives each cell format's number format. The shared-string
 * part gives the table that "s" cells point into. The first worksheet part then yields its cells
 * by reference and its column widths. A missing sheet or styles part leaves `ok` false.
 */
#pragma once
// Reads a written .xlsx back for tests, with the `unzip` tool and
// QXmlStreamReader: the first sheet's cells (type, value, whether their
// style has a date format) and its column widths.
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

namespace mh::testing {

struct SheetCell {
  QString type;   // "s" shared string, "inlineStr", "str", "n" (a number), "b"
  QString value;  // the text, or the number as written
  bool dateStyle = false;
};

struct SheetReadBack {
  bool ok = false;
  QMap<QString, SheetCell> cells;  // by reference, "A1"
  QMap<int, double> widths;        // column (1 = A) -> width
  QString cellText(const QString& ref) const { return cells.value(ref).value; }
};

// Yields an empty array if `unzip` is missing, runs past sixty seconds or exits non-zero, as it
// does for an absent member.
inline QByteArray ZipMember(const QString& zip, const QString& member) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
  if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0) return {};
  return unzip.readAllStandardOutput();
}

inline SheetReadBack ReadSheet(const QString& xlsx) {
  SheetReadBack out;
  const QByteArray sheet = ZipMember(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
  const QByteArray styles = ZipMember(xlsx, QStringLiteral("xl/styles.xml"));
  if (sheet.isEmpty() || styles.isEmpty()) return out;

  // Styles: which cell formats (by index) carry a date number format.
  QHash<int, QString> formats;  // numFmtId -> code
  // Index i holds the numFmtId of the i-th xf inside cellXfs, which is what a cell's s attribute
  // selects.
  QList<int> xfFormats;
  {
    QXmlStreamReader x(styles);
    bool inXfs = false;
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"numFmt")
        formats[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
            x.attributes().value(QLatin1String("formatCode")).toString();
      // Tracking cellXfs keeps xf elements under cellStyleXfs from shifting the indices.
      if (x.isStartElement() && x.name() == u"cellXfs") inXfs = true;
      if (x.isEndElement() && x.name() == u"cellXfs") inXfs = false;
      if (inXfs && x.isStartElement() && x.name() == u"xf")
        xfFormats << x.attributes().value(QLatin1String("numFmtId")).toInt();
    }
  }
  QStringList shared;
  {
    const QByteArray sst = ZipMember(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    QXmlStreamReader x(sst);
    while (!x.atEnd()) {
      x.readNext();
      if (x.isStartElement() && x.name() == u"si") shared << QString();
      // Rich-text runs of one si are joined into a single string.
      if (x.isStartElement() && x.name() == u"t" && !shared.isEmpty()) shared.last() += x.readElementText();
    }
  }
  QXmlStreamReader x(sheet);
  QString ref;
  SheetCell cell;
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"col") {
      const int min = x.attributes().value(QLatin1String("min")).toInt();
      const int max = x.attributes().value(QLatin1String("max")).toInt();
      // A col element covers every column from min to max, and each gets the same width.
      for (int c = min; c <= max; ++c) out.widths[c] = x.attributes().value(QLatin1String("width")).toDouble();
    } else if (x.isStartElement() && x.name() == u"c") {
      ref = x.attributes().value(QLatin1String("r")).toString();
      cell = SheetCell{};
      cell.type = x.attributes().hasAttribute(QLatin1String("t")) ? x.attributes().value(QLatin1String("t")).toString()
                                                                  : QStringLiteral("n");
      // A missing s reads as 0. For example, s="1" with cellXfs {0, 14} gives fmt 14, a built-in
      // date format.
      const int s = x.attributes().value(QLatin1String("s")).toInt();
      const int fmt = s < xfFormats.size() ? xfFormats[s] : 0;
      const QString code = formats.value(fmt);
      cell.dateStyle = (fmt >= 14 && fmt <= 22) || code.contains(u'y') || code.contains(u'd');
    } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
      // Matching t as well picks up inline strings, whose text sits in is/t, not v.
      cell.value += x.readElementText();
    } else if (x.isEndElement() && x.name() == u"c") {
      // An out-of-range index gives an empty text.
      if (cell.type == u"s") cell.value = shared.value(cell.value.toInt());
      out.cells[ref] = cell;
    }
  }
  // Only parse errors in the sheet part count here.
  out.ok = !x.hasError();
  return out;
}

}  // namespace mh::testing
