#pragma once
// A compound document (the container of .xls workbooks, and of .xlsx
// workbooks once a password encrypts them), read for its directory and its
// streams. A chain of sectors (the sector table's own, the small-block
// table's, the directory's, a stream's) that passes a sector twice or
// reaches past the file's end is damage: the walk ends at once with
// nothing, so a looped chain of a small file costs no more than the file.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

namespace mh {

class CompoundFile {
 public:
  explicit CompoundFile(const QString& path) : file_(path) {}

  // False when the file cannot be read, is no compound document, or the
  // chain of its sector table's sectors is broken or looped.
  bool open();

  struct Entry {
    QString name;
    quint32 start = 0;
    quint32 size = 0;
  };
  // The directory's entries, the root entry first; none when its chain is
  // broken or an entry's name is longer than an entry holds.
  QVector<Entry> entries();

  // Streams shorter than this many bytes lie in the small blocks.
  quint32 smallStreamCutOff() const;

  // The first bytes of a stream (at most one sector, or one small-stream block).
  QByteArray head(const Entry& stream, const Entry& root);
  // The whole stream; empty when its chain is broken or ends early, or when
  // it is longer than limit bytes.
  QByteArray stream(const Entry& stream, const Entry& root, qint64 limit);

 private:
  QByteArray read(quint32 sector);
  quint32 next(quint32 sector);
  // The sectors the file holds after its header.
  quint32 sectorCount() const;
  // The bytes of a chain of sectors from start, at most size bytes.
  QByteArray chain(quint32 start, qint64 size);

  QFile file_;
  QByteArray header_;
  int shift_ = 9;
  QVector<quint32> fatSectors_;
  QByteArray cached_;
  quint32 cachedIndex_ = 0xFFFFFFFF;
};

}  // namespace mh
