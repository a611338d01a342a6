#pragma once
// One running copy of the main program per program folder, whoever starts
// it: a lock (flock) on a file in the folder's data/. Another user, or the
// same user in another session, meets the lock as well. The kernel lets go
// of the lock when its holder ends, also when it is killed, so a crash never
// keeps the program from starting again. The holder writes its user, process
// and session into the file, so a refused copy can say who has the folder.
//
// Where data/ cannot be written (a read-only installation) the lock falls
// back to a lock file in the user's runtime folder. A folder whose data/
// this user cannot even read belongs to another user: the start is refused
// with a word saying so, for the program could do nothing there.
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace mh {

class SingleInstance {
 public:
  struct Holder {
    QString user;
    qint64 pid = 0;
    QString host;
    QString session;  // the runtime folder of the holder's session
  };

  explicit SingleInstance(const QString& programFolder);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process now holds the lock; false while another copy runs.
  bool tryAcquire();
  QString lockFilePath() const { return path_; }

  // Who holds the lock (read after tryAcquire failed).
  Holder holder() const;
  // True when the holder runs as this user in this session: the user sees
  // that copy already, and the second start ends without a word.
  bool heldInThisSession() const;
  // The message for a refused start when the holder is elsewhere, or the
  // folder belongs to another user.
  QString refusalMessage() const;

 private:
  QString programFolder_;
  QString path_;
  int fd_ = -1;
  bool held_ = false;
  // Set when the folder or its data/ cannot be read by this user: who owns
  // it ("" when even that cannot be told).
  std::optional<QString> foreignOwner_;
  std::unique_ptr<QLockFile> fallback_;
};

}  // namespace mh
