// The only way the program reads, writes and deletes its settings.
#include "IniSettings.h"

#include "platform/IniFile.h"
#include "platform/PathRules.h"

namespace mh {
namespace {
QString resolveFile(const QString& file) {
  return file.isEmpty() ? SetIniPath() : paths::resolve(file);
}
}  // namespace

QString SetIniPath() { return paths::inProgramFolder(QStringLiteral("Set.ini")); }

QString ReadIniValue(const QString& section, const QString& key, const QString& file) {
  if (key.trimmed().isEmpty()) return {};
  return IniFile::read(resolveFile(file), section, key);
}

bool WriteIniValue(const QString& section, const QString& key, const QString& value, const QString& file) {
  if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || value.trimmed().isEmpty()) return false;
  // Callers never learn the file's own success, only that the write was
  // handed on: a settings file that cannot be written must not stop them.
  IniFile::write(resolveFile(file), section, key, value);
  return true;
}

void DeleteIniKey(const QString& section, const QString& key, const QString& file) {
  IniFile::removeKey(resolveFile(file), section, key);
}

}  // namespace mh
