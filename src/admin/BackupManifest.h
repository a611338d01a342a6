#pragma once
// The list of files a backup set holds, written into the set when its last
// step has run. A set without it was cut short (the program was killed, the
// disk filled): the restore refuses its files instead of putting back a copy
// that may be half written. The list names every file that was written whole
// and its size, so a file changed or cut afterwards is refused too.
#include <QMap>
#include <QString>

namespace mh::admin {

class BackupManifest {
 public:
  // Name of the list inside a set. It does not end in ".bak", so the restore
  // never offers it as a file to put back.
  static QString fileName();

  // Notes one file of the set (its current size).
  void add(const QString& setFolder, const QString& name);
  // Writes the list into the set (through a temporary file, so it is either
  // absent or whole). False when it could not be written.
  bool write(const QString& setFolder) const;

  // Reads a set's list; complete() is false when there is none or it is not
  // whole.
  static BackupManifest read(const QString& setFolder);
  bool complete() const { return complete_; }

  // "" when the file may be restored, else why not.
  QString refusal(const QString& setFolder, const QString& name) const;

 private:
  QMap<QString, qint64> sizes_;
  bool complete_ = false;
};

}  // namespace mh::admin
