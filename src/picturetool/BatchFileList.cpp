// The batch panel's list of files: one entry per file of the batch folder that matches the filter, with a tick when
// the entry is selected.
#include "BatchFileList.h"

#include <QDir>

namespace mh::snapscale {

QList<BatchEntry> BatchFileList::fromFolder(const QString& folder, const QString& pattern, bool ticked) {
  QList<BatchEntry> entries;
  QDir dir(folder);
  if (!dir.exists()) return entries;
  const QString p = pattern.trimmed();
  QStringList filters;
  if (p.isEmpty() || p == QLatin1String("*.*")) {
    filters << QStringLiteral("*");
  } else {
    filters = p.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  }
  // Name filters match without regard to case; hidden files stay out.
  const QStringList names = dir.entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) entries.append(BatchEntry{name, ticked});
  return entries;
}

}  // namespace mh::snapscale
