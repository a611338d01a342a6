#pragma once
// The chosen files of a restore, staged on worker threads a few at a time
// (LargestFirstJobs): each is copied beside its target
// (RestoreJournal::stage), its copy checked against the set's list and, for
// a database, by the engine's full integrity check (which follows the copy
// as it is written), and then waited for until it is on the disk.
#include <QString>
#include <vector>

#include "LargestFirstJobs.h"
#include "common/BackupManifest.h"

namespace mh::admin {

class RestoreStaging {
 public:
  struct File {
    QString backupFile;  // full path of the copy in the set
    QString target;      // absolute path of the live file
    bool database = false;
  };

  // Starts at once; the program's database connections are closed before.
  RestoreStaging(std::vector<File> files, BackupManifest manifest);

  // Waits for file index and returns "" when its checked copy is staged and
  // on the disk, else why it was refused (its staged copy is then gone).
  QString outcome(size_t index) { return jobs_.outcome(index); }

 private:
  QString stage(size_t index) const;

  std::vector<File> files_;
  BackupManifest manifest_;
  LargestFirstJobs jobs_;  // last: its workers use the members above
};

}  // namespace mh::admin
