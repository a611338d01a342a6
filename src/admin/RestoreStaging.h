#pragma once
// The chosen files of a restore, staged on worker threads a few at a time:
// each is copied beside its target (RestoreJournal::Stage), its copy checked
// against the set's list and, for a database, by the engine's full
// integrity check, and then waited for until it is on the disk. One file is
// checked while another is copied, and the disk writes of each overlap the
// work on the rest. The largest files start first, so the longest one does
// not begin last; each file's outcome is handed out in whatever order the
// caller asks for them.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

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
  // Files not yet begun are left out; the ones under way are waited for.
  ~RestoreStaging();
  RestoreStaging(const RestoreStaging&) = delete;
  RestoreStaging& operator=(const RestoreStaging&) = delete;

  // Waits for file index and returns "" when its checked copy is staged and
  // on the disk, else why it was refused (its staged copy is then gone).
  QString outcome(size_t index);

 private:
  void work();
  QString stage(const File& file) const;

  std::vector<File> files_;
  BackupManifest manifest_;
  std::vector<size_t> order_;  // indexes into files_, largest first
  std::vector<std::promise<QString>> promises_;
  std::vector<std::future<QString>> outcomes_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace mh::admin
