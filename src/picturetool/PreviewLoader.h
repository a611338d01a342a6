#pragma once
// Makes the small previews of a folder's files on worker threads, so a folder
// of hundreds of large photos lists at once and its previews fill in while
// the window stays responsive. Each result arrives on the loader's own thread
// through ready(); a new start (or the loader's end) drops whatever of the
// previous run is still waiting.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

namespace mh::snapscale {

class PictureEngine;

class PreviewLoader : public QObject {
  Q_OBJECT
 public:
  // engine draws the previews and must outlive this.
  explicit PreviewLoader(const PictureEngine& engine, QObject* parent = nullptr);
  ~PreviewLoader() override;

  // Previews of files, each fitted into box with its own proportions.
  void start(const QStringList& files, const QSize& box);
  // Drops every preview not made yet.
  void cancel();
  // Previews of the current run still to come.
  int pending() const { return pending_; }

 Q_SIGNALS:
  // row of the files given to start(); a null image when the file is no
  // picture or is damaged.
  void ready(int row, const QImage& image);
  // Every preview of the run has arrived.
  void finished();

 private:
  void deliver(int generation, int row, const QImage& image);

  const PictureEngine& engine_;
  QThreadPool pool_;
  // Shared with the workers: a run they belong to that is no longer current
  // is skipped.
  std::shared_ptr<std::atomic<int>> generation_ = std::make_shared<std::atomic<int>>(0);
  int pending_ = 0;
  int threadsBefore_ = 0;
};

}  // namespace mh::snapscale
