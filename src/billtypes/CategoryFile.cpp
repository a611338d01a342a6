// billsort.ini in the program folder: one section 票据种类, one line per category, code=name, in the order the categories
// were added.
#include "CategoryFile.h"

#include <QFile>
#include <QSaveFile>

#include "BillCodeRules.h"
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
  if (!CategoryCodeRefusal(code).isEmpty() || !CategoryNameRefusal(name).isEmpty()) return false;
  const QString path = CategoryFilePath();
  QFile file(path);
  const bool existed = file.exists();
  QByteArray before;
  if (existed) {
    if (!file.open(QIODevice::ReadOnly)) return false;
    before = file.readAll();
    file.close();
  }
  if (WriteIniValue(section(), code, name, path) && CategoryName(code) == name.trimmed()) return true;
  // Whatever the write left behind goes again: a category reported as not
  // added must not be in the file.
  if (!existed) {
    QFile::remove(path);
  } else {
    QSaveFile restore(path);
    if (restore.open(QIODevice::WriteOnly)) {
      restore.write(before);
      restore.commit();
    }
  }
  return false;
}

bool DeleteCategory(const QString& code) {
  DeleteIniKey(section(), code, CategoryFilePath());
  return CategoryName(code).isEmpty();
}

}  // namespace mh::billtypes
