#pragma once
// Keeps a restore whole. Every chosen file is first copied beside its target
// (target + ".mhrestore", synced), checked, and only when all are staged are
// they renamed into place. A marker in data/ names the set and the files
// from before the first copy until the last rename; a start that finds it
// (the program was killed or the machine went down) finishes the renames
// when the files were all staged, else removes what was staged, and tells
// the user which set it was. So the live files are never left from two
// backups without a word, and nothing is left behind in data/.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace mh::admin {

class RestoreJournal {
 public:
  // The marker, in data/ of the program folder.
  static QString markerPath();
  // Where a file for target (absolute) is staged.
  static QString stagedPath(const QString& target);

  // Copies source to staged, taking its SHA-256 from the bytes as they pass
  // (sha256 null: no digest, the kernel copies); the disk starts writing the
  // copy at once. staged gets target's
  // permissions (source's when target does not exist). False with the
  // reason. copied, when given, is told how many bytes are written after
  // each piece (0 first, once staged exists), and starting the disk is left
  // to it (FollowingDigest does).
  static bool stage(const QString& source, const QString& staged, const QString& target, QByteArray* sha256,
                    QString* reason, const std::function<void(qint64)>& copied = {});
  // Waits until a staged copy's bytes are on the disk. False with the reason.
  static bool syncStaged(const QString& staged, QString* reason);
  // Renames target's staged copy over target. The engine's files beside the
  // replaced file (a rollback journal left by a program that died in a
  // transaction, a write-ahead log) belong to it, not to the copy: left
  // there, the next opening would play the old file's pages back into the
  // copy. They go with the replaced file; when the rename fails they stay as
  // they were. False, errno kept, when the rename failed.
  static bool placeStaged(const QString& target);

  // Writes the marker before anything is staged: the set and the targets
  // (relative to the program folder). False with the reason when it cannot
  // be written.
  bool begin(const QString& setFolder, const QStringList& targets, QString* reason);
  // Every file to put in place is staged: from here on a start finishes the
  // restore. targets are the staged ones.
  bool placing(const QStringList& targets, QString* reason);
  // The restore ended: the marker goes.
  void finish();

  // At start-up, before any database is opened: "" when no restore was cut
  // short, else what was found and done, for the user.
  static QString resumeInterrupted();

 private:
  bool writeMarker(const QString& phase, const QStringList& targets, QString* reason);

  QString setFolder_;
};

}  // namespace mh::admin
