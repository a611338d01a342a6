#pragma once
// Starts the disk writing a file's pages while another thread is still
// writing the file, so that the sync once it is complete finds little left
// to write instead of the whole file.
#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mh::billtypes {

class WritesStartedBeside {
 public:
  // Starts at once on path, which may appear only later; a file that never
  // appears or cannot be opened is left to the sync.
  explicit WritesStartedBeside(const QString& path);
  ~WritesStartedBeside();
  WritesStartedBeside(const WritesStartedBeside&) = delete;
  WritesStartedBeside& operator=(const WritesStartedBeside&) = delete;

 private:
  void run();

  const QByteArray path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace mh::billtypes
