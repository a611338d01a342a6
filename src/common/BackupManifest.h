#pragma once
// The list of files a backup set holds, written into the set when its last
// step has run. A set without it was cut short (the program was killed, the
// disk filled): the restore refuses its files instead of putting back a copy
// that may be half written. The list names every file that was written whole
// with its size and SHA-256, so a file changed or cut afterwards is refused,
// even when its size is the same.
//
// Lists written before digests were kept (size and name only) are still
// read; their files can only be checked by size, and the restore says so.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mh {

class BackupManifest {
 public:
  // Name of the list inside a set. It does not end in ".bak", so the restore
  // never offers it as a file to put back.
  static QString fileName();

  // Notes one file of the set with its current size and its digest (hex
  // SHA-256; "" = read it now). False when the file cannot be read.
  bool add(const QString& setFolder, const QString& name, const QByteArray& sha256 = QByteArray());
  // Writes the list into the set (through a temporary file, so it is either
  // absent or whole). False when it could not be written.
  bool write(const QString& setFolder) const;

  // Reads a set's list; complete() is false when there is none or it is not
  // whole.
  static BackupManifest read(const QString& setFolder);
  bool complete() const { return complete_; }

  // The files the list names that setFolder does not hold: a set missing one
  // is incomplete, whichever of its files are chosen.
  QStringList missingFrom(const QString& setFolder) const;

  // True when the list holds a digest for name (lists of older sets do not).
  bool hasDigest(const QString& name) const;
  // "" when a copy of name with this size and digest may be restored, else
  // why not. Without a digest in the list only the size is compared.
  QString refusal(const QString& name, qint64 size, const QByteArray& sha256) const;

 private:
  struct Entry {
    qint64 size = 0;
    QByteArray sha256;  // "" in lists of older sets
  };
  QMap<QString, Entry> entries_;
  bool complete_ = false;
};

}  // namespace mh
