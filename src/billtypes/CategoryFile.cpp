#include "CategoryFile.h"

#include "common/IniSettings.h"
#include "platform/IniFile.h"
#include "platform/PathRules.h"

namespace mh::billtypes {
namespace {
QString section() { return QString::fromUtf8(kCategorySection); }
}  // namespace

QString CategoryFilePath() { return paths::inProgramFolder(QStringLiteral("billsort.ini")); }

QStringList CategoryLines() {
  QStringList lines;
  for (const auto& entry : IniFile::entries(CategoryFilePath(), section())) {
    const QString line = (entry.first.trimmed() + QLatin1Char('=') + entry.second.trimmed()).trimmed();
    if (!entry.first.trimmed().isEmpty()) lines << line;
  }
  return lines;
}

QString CategoryName(const QString& code) { return ReadIniValue(section(), code, CategoryFilePath()); }

bool WriteCategory(const QString& code, const QString& name) {
  if (!WriteIniValue(section(), code, name, CategoryFilePath())) return false;
  return CategoryName(code) == name.trimmed();
}

bool DeleteCategory(const QString& code) {
  DeleteIniKey(section(), code, CategoryFilePath());
  return CategoryName(code).isEmpty();
}

}  // namespace mh::billtypes
