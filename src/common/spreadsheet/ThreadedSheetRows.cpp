// Reads the rows of another row reader on a thread of its own, a batch ahead of the caller, so the sheet is unpacked
// and parsed while the caller works on the rows before.
#include "ThreadedSheetRows.h"

namespace mh {

namespace {
constexpr int kBatchRows = 512;
constexpr std::size_t kBatchesAhead = 4;
}  // namespace

ThreadedSheetRows::ThreadedSheetRows(std::unique_ptr<SheetRowReader> inner) : inner_(std::move(inner)) {
  current_.end = Next::Row;
}

ThreadedSheetRows::~ThreadedSheetRows() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ThreadedSheetRows::run() {
  inner_->setKeepGoing([this] {
    std::lock_guard lock(mutex_);
    return !stop_;
  });
  for (;;) {
    Batch batch;
    {
      std::lock_guard lock(mutex_);
      if (!spare_.isEmpty()) batch.rows = spare_.takeLast();
    }
    int filled = 0;
    while (filled < kBatchRows) {
      if (filled == batch.rows.size()) batch.rows.append(SheetRow{});
      const Next next = inner_->next(batch.rows[filled]);
      if (next != Next::Row) {
        batch.end = next;
        break;
      }
      ++filled;
    }
    batch.rows.resize(filled);
    if (batch.end == Next::Failed) error_ = inner_->error();  // read by the caller once the batch is seen
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || ready_.size() < kBatchesAhead; });
    if (stop_) return;
    const bool last = batch.end != Next::Row;
    ready_.push_back(std::move(batch));
    lock.unlock();
    changed_.notify_all();
    if (last) return;
  }
}

SheetRowReader::Next ThreadedSheetRows::next(SheetRow& row) {
  if (!started_) {
    started_ = true;
    thread_ = std::thread([this] { run(); });
  }
  while (taken_ == current_.rows.size()) {
    if (current_.end != Next::Row) return current_.end;
    std::unique_lock lock(mutex_);
    if (!current_.rows.isEmpty()) spare_.append(std::move(current_.rows));
    current_.rows.clear();
    taken_ = 0;
    // Waits in short steps, asking the caller's side in between.
    while (ready_.empty()) {
      if (changed_.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout && ready_.empty()) {
        lock.unlock();
        const bool go = keepGoing();
        lock.lock();
        if (!go) {
          stop_ = true;
          changed_.notify_all();
          current_.end = Next::Stopped;
          return Next::Stopped;
        }
      }
    }
    current_ = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
  }
  std::swap(row, current_.rows[taken_++]);
  return Next::Row;
}

}  // namespace mh
