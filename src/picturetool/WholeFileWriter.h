#pragma once
// Writes an output file so that it appears whole or not at all, and so that a
// run killed while writing leaves nothing of it behind.
//
// The bytes go into an unnamed file in the target's folder (O_TMPFILE), which
// is given the target's name once they are all on the disk: a killed run's
// file never had a name and goes with the process. Where the folder's file
// system has no unnamed files (FAT sticks, network shares), the bytes go under
// a hidden name beside the target, ".<name>.<token>.part", and while they are
// written a record of that file (its path, device and inode, locked by the
// writer) lies in the user's cache folder. A later run removes the file of a
// record whose writer is gone, if it is still that very file, and nothing
// else: a user's file that merely has such a name is never touched.
#include <QByteArray>
#include <QString>

namespace mh::snapscale {

class WholeFileWriter {
 public:
  enum class Way { Unnamed, Named };

  // path: the file to write. allowUnnamed false takes the named way even
  // where unnamed files work (to try that way).
  explicit WholeFileWriter(QString path, bool allowUnnamed = true);
  // A file not yet in place goes, with its record.
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Each step returns 0, or the errno of what failed (the cause the user is
  // told); after a failure the later steps do nothing.
  int open();
  int write(const QByteArray& bytes);
  // The bytes to the disk, then the file under its name (an existing file of
  // that name is replaced).
  int commit();

  // Which way open() took.
  Way way() const { return way_; }

  // The three steps at once; runs removeLeftovers() first, once a process.
  static int writeWhole(const QByteArray& bytes, const QString& path);

  // Removes the named files of writers killed while writing, as their records
  // prove them, and those records.
  static void removeLeftovers();
  // Where the records lie: "snapscale/unfinished" in the user's cache folder.
  static QString recordFolder();

 private:
  int openNamed();
  void keepRecord(quint64 device, quint64 inode);
  void dropRecord();

  QString path_;
  bool allowUnnamed_;
  Way way_ = Way::Unnamed;
  int fd_ = -1;
  int error_ = 0;
  bool committed_ = false;
  QByteArray temporary_;  // the named way's file
  QByteArray record_;     // its record, while one is kept
  int recordFd_ = -1;
};

}  // namespace mh::snapscale
