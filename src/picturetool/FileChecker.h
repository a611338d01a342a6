#pragma once
// Finds out on worker threads which files of the file list are pictures the
// tool can convert, from their headers (and a JPEG's end marker), so a folder
// of thousands of files lists at once and its unusable files are marked a
// moment later while the window stays responsive. Each answer arrives on the
// checker's own thread through checked(); a new start (or the checker's end)
// drops whatever of the previous run is still waiting.
#include <QObject>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace mh::snapscale {

class PictureEngine;

class FileChecker : public QObject {
  Q_OBJECT
 public:
  // engine reads the headers and must outlive this.
  explicit FileChecker(const PictureEngine& engine, QObject* parent = nullptr);
  ~FileChecker() override;

  void start(const QStringList& files);
  // Drops every answer not given yet.
  void cancel();
  // Files of the current run still to be checked.
  int pending() const { return pending_; }

 Q_SIGNALS:
  // row of the files given to start(); picture is false when the file is no
  // picture, is damaged or is above the pixel limit.
  void checked(int row, bool picture);
  // Every file of the run has been checked.
  void finished();

 private:
  void deliver(int generation, int first, const QList<bool>& pictures);

  const PictureEngine& engine_;
  QThreadPool pool_;
  // Shared with the workers: a run they belong to that is no longer current
  // is skipped.
  std::shared_ptr<std::atomic<int>> generation_ = std::make_shared<std::atomic<int>>(0);
  int pending_ = 0;
};

}  // namespace mh::snapscale
