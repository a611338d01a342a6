#pragma once
// Private-profile INI files in the GBK code page. Section and key names match
// without regard to case; a read never fails (it yields ""), the first write
// creates the file, every other line is kept byte for byte, and a write goes
// to a temporary file that replaces the old one, so a crash never leaves a
// half-written file behind.
//
// A file is read and parsed once per version (its inode, size and times) and
// kept parsed until it changes; a file larger than kMaxFileBytes is not read
// at all (it holds no settings) and the user is told once.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace mh {

class IniFile {
 public:
  // Longest value a read hands back, in GBK bytes (cut at a whole character).
  static constexpr int kMaxValueBytes = 127;
  // Largest settings file read. The program's own files hold a few hundred
  // lines; anything near this size is damaged or no settings file.
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

  // The value of key in section, "" when the file, section or key is missing.
  static QString read(const QString& path, const QString& section, const QString& key,
                      int maxBytes = kMaxValueBytes);

  // Writes key=value into section, creating the file and the section when
  // missing. Returns false when the file could not be written.
  static bool write(const QString& path, const QString& section, const QString& key, const QString& value);

  // Removes key from section; a missing file, section or key changes nothing.
  static bool removeKey(const QString& path, const QString& section, const QString& key);

  // Every key=value line of section in file order (values not cut).
  static QList<QPair<QString, QString>> entries(const QString& path, const QString& section);

  // The names of all sections in file order.
  static QStringList sections(const QString& path);
};

}  // namespace mh
