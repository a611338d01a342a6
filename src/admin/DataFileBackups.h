#pragma once
// The data files of one backup set, backed up on worker threads a few at a
// time (BackUpDataFile), so one file is checked while another is copied and
// the disk writes of each overlap the work on the rest. The largest files
// start first, so the longest one does not begin last; each file's outcome
// is handed out in whatever order the caller asks for them.
#include <QString>
#include <QStringList>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace mh::admin {

class DataFileBackups {
 public:
  // Starts at once. setFolder exists and is the set's own new folder; the
  // program's database connections are closed before.
  DataFileBackups(const QStringList& dataFiles, const QString& setFolder);
  // Files not yet begun are left out; the ones under way are waited for.
  ~DataFileBackups();
  DataFileBackups(const DataFileBackups&) = delete;
  DataFileBackups& operator=(const DataFileBackups&) = delete;

  // Waits for the file (one of dataFiles) and returns "" or its failure text.
  QString outcome(const QString& dataFile);
  // The SHA-256 (hex) of the file's copy in the set; valid once outcome()
  // returned "" for it.
  QByteArray digest(const QString& dataFile) const;

 private:
  void work();

  QStringList files_;
  QString folder_;
  std::vector<int> order_;  // indexes into files_, largest file first
  std::vector<std::promise<QString>> promises_;
  std::vector<std::future<QString>> outcomes_;
  std::vector<QByteArray> digests_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace mh::admin
