#pragma once
// Reads the rows of another row reader on a thread of its own, a batch
// ahead of the caller, so the sheet is unpacked and parsed while the caller
// works on the rows before. At most a few batches wait at any time. The
// caller's keepGoing is asked on the caller's thread, several times a second
// while it waits.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "SheetRowReader.h"

namespace mh {

class ThreadedSheetRows : public SheetRowReader {
 public:
  explicit ThreadedSheetRows(std::unique_ptr<SheetRowReader> inner);
  ~ThreadedSheetRows() override;
  ThreadedSheetRows(const ThreadedSheetRows&) = delete;
  ThreadedSheetRows& operator=(const ThreadedSheetRows&) = delete;

  // inner: with the cells it keeps chosen; read from the first next() on.
  Next next(SheetRow& row) override;

 private:
  struct Batch {
    QVector<SheetRow> rows;
    Next end = Next::Row;  // Row: more batches follow; else how the reading ended
  };
  void run();

  std::unique_ptr<SheetRowReader> inner_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Batch> ready_;
  QVector<QVector<SheetRow>> spare_;  // emptied batches, their rows reused
  bool stop_ = false;
  bool started_ = false;
  Batch current_;
  int taken_ = 0;
};

}  // namespace mh
