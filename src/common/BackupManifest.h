#pragma once
// The list of files a backup set holds, written into the set when its last
// step has run. A set without it was cut short (the program was killed, the
// disk filled): the restore refuses its files instead of putting back a copy
// that may be half written. The list names every file that was written whole
// with its size and SHA-256, so a file changed or cut afterwards is refused,
// even when its size is the same, and every file the backup should have
// written and could not (a data file another program held), so a set that
// lacks one of the program's files is never taken for a whole one.
//
// Lists written before digests were kept (size and name only) are still
// read; their files can only be checked by size, and the restore says so.
//
// A list has stated bounds (kMaxBytes, kMaxLines, kMaxLineBytes): one past
// them, one that is no regular file of the set's folder (a link, say), or
// one naming a file outside the folder is damaged and proves nothing; it is
// refused without being read further.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace mh {

class BackupManifest {
 public:
  static constexpr qint64 kMaxBytes = 1 << 20;
  static constexpr int kMaxLines = 10000;
  static constexpr int kMaxLineBytes = 4096;

  // The first characters of a name or text of the list that may be of any
  // length, as a message shows it.
  static QString readablePart(const QString& text);

  // Name of the list inside a set. It does not end in ".bak", so the restore
  // never offers it as a file to put back.
  static QString fileName();

  // Notes one file of the set with its current size and its digest (hex
  // SHA-256; "" = read it now). False when the file cannot be read.
  bool add(const QString& setFolder, const QString& name, const QByteArray& sha256 = QByteArray());
  // Notes a file the set should hold and does not: the backup could not
  // write it.
  void addNotBackedUp(const QString& name);
  // Writes the list into the set (through a temporary file, so it is either
  // absent or whole). False when it could not be written or would not be
  // read back within the bounds.
  bool write(const QString& setFolder) const;

  // Reads a set's list; complete() is false when there is none, it is not
  // whole or it is damaged.
  static BackupManifest read(const QString& setFolder);
  bool complete() const { return complete_; }
  // Why the list cannot be trusted at all, "" when it can (or is simply
  // missing or cut short, which complete() tells).
  const QString& damage() const { return damage_; }

  // The files the list names that setFolder does not hold as regular files:
  // a set missing one is incomplete, whichever of its files are chosen.
  QStringList missingFrom(const QString& setFolder) const;
  // The files the backup should have written and could not.
  const QStringList& notBackedUp() const { return notBackedUp_; }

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
  QStringList notBackedUp_;
  bool complete_ = false;
  QString damage_;
};

}  // namespace mh
