// The relationships parts of an .xlsx package: which part a workbook's sheet, shared strings or styles live in, by the
// name its relationship gives, resolved against the folder of the part that names it.
#include "XlsxRelationships.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace mh {

QString ResolveXlsxPart(const QString& fromFolder, const QString& target) {
  QString joined =
      target.startsWith(u'/') ? target.mid(1) : (fromFolder.isEmpty() ? target : fromFolder + u'/' + target);
  QStringList parts;
  for (const QString& p : joined.split(u'/', Qt::SkipEmptyParts)) {
    if (p == QStringLiteral(".")) continue;
    if (p == QStringLiteral("..")) {
      if (!parts.isEmpty()) parts.removeLast();
      continue;
    }
    parts << p;
  }
  return parts.join(u'/');
}

QString XlsxFolderOf(const QString& part) {
  const qsizetype slash = part.lastIndexOf(u'/');
  return slash < 0 ? QString() : part.left(slash);
}

bool ReadXlsxRelationships(QIODevice* device, const QString& sourceFolder, QHash<QString, XlsxRelationship>& out) {
  QXmlStreamReader xml(device);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
      const QXmlStreamAttributes a = xml.attributes();
      if (a.value(QLatin1String("TargetMode")) != u"External")
        out.insert(a.value(QLatin1String("Id")).toString(),
                   {a.value(QLatin1String("Type")).toString(),
                    ResolveXlsxPart(sourceFolder, a.value(QLatin1String("Target")).toString())});
    }
  }
  return !xml.hasError();
}

}  // namespace mh
