#pragma once
// One running copy of the main program per program folder: a lock file in
// the user's runtime folder. A lock left behind by a copy that died is taken
// over, so a crash never keeps the program from starting again.
#include <QString>
#include <memory>

class QLockFile;

namespace mh {

class SingleInstance {
 public:
  // The lock for the program in programFolder; lockFolder "" = the user's
  // runtime folder (the temporary folder where there is none).
  explicit SingleInstance(const QString& programFolder, const QString& lockFolder = QString());
  ~SingleInstance();

  // True when this process now holds the lock; false while another copy runs.
  bool tryAcquire();
  QString lockFilePath() const { return path_; }

 private:
  QString path_;
  std::unique_ptr<QLockFile> lock_;
};

}  // namespace mh
