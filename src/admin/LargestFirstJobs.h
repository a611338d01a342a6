#pragma once
// One job per file, run on worker threads a few at a time, the largest file
// first so the longest job does not begin last. Each job's outcome ("" or
// its failure text) is handed out in whatever order the caller asks for
// them. The backup's data files and the restore's staged copies use it: one
// file is checked while another is copied, and the disk writes of each
// overlap the work on the rest.
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace mh::admin {

class LargestFirstJobs {
 public:
  // Starts at once: job(i) for every i < sizes.size(). A job not yet begun
  // when the object goes has stoppedText as its outcome. job must not throw.
  LargestFirstJobs(const std::vector<qint64>& sizes, std::function<QString(size_t)> job, QString stoppedText);
  // Jobs not yet begun are left out; the ones under way are waited for.
  ~LargestFirstJobs();
  LargestFirstJobs(const LargestFirstJobs&) = delete;
  LargestFirstJobs& operator=(const LargestFirstJobs&) = delete;

  // Waits for job index and returns its outcome (once per index).
  QString outcome(size_t index);

 private:
  void work();

  std::function<QString(size_t)> job_;
  QString stoppedText_;
  std::vector<size_t> order_;  // job indexes, largest first
  std::vector<std::promise<QString>> promises_;
  std::vector<std::future<QString>> outcomes_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> workers_;
};

}  // namespace mh::admin
