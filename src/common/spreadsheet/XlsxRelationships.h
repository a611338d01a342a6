#pragma once
// The relationships parts of an .xlsx package: which part a workbook's
// sheet, shared strings or styles live in, by the name its relationship
// gives, resolved against the folder of the part that names it.
#include <QHash>
#include <QIODevice>
#include <QString>

namespace mh {

struct XlsxRelationship {
  QString type;
  QString target;  // resolved part name
};

// "xl/worksheets/../a.xml" -> "xl/a.xml"; targets relative to fromFolder
// (the folder of the part whose relationships name them), or absolute from
// the package root.
QString ResolveXlsxPart(const QString& fromFolder, const QString& target);
QString XlsxFolderOf(const QString& part);

// Reads a relationships part into Id -> relationship (external targets
// left out); false when it is not well formed.
bool ReadXlsxRelationships(QIODevice* device, const QString& sourceFolder, QHash<QString, XlsxRelationship>& out);

}  // namespace mh
