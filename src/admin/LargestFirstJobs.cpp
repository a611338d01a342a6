// One job per file, run on worker threads a few at a time, the largest file first so the longest job does not begin
// last.
#include "LargestFirstJobs.h"

#include <QThread>
#include <algorithm>

namespace mh::admin {
namespace {

// One worker a core: a worker alternates between the disk and a core (the
// digest and the check). More than this only make the disk seek between
// many files.
constexpr int kMostWorkers = 8;

}  // namespace

LargestFirstJobs::LargestFirstJobs(const std::vector<qint64>& sizes, std::function<QString(size_t)> job,
                                   QString stoppedText)
    : job_(std::move(job)), stoppedText_(std::move(stoppedText)), promises_(sizes.size()) {
  for (size_t i = 0; i < sizes.size(); ++i) order_.push_back(i);
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
  for (auto& promise : promises_) outcomes_.push_back(promise.get_future());
  const int workers =
      std::min<int>(static_cast<int>(sizes.size()), std::clamp(QThread::idealThreadCount(), 1, kMostWorkers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

LargestFirstJobs::~LargestFirstJobs() {
  stopping_ = true;
  for (std::thread& worker : workers_) worker.join();
}

void LargestFirstJobs::work() {
  for (size_t i = next_++; i < order_.size(); i = next_++) {
    const size_t index = order_[i];
    promises_[index].set_value(stopping_ ? stoppedText_ : job_(index));
  }
}

QString LargestFirstJobs::outcome(size_t index) {
  if (index >= outcomes_.size() || !outcomes_[index].valid()) return stoppedText_;
  return outcomes_[index].get();
}

}  // namespace mh::admin
