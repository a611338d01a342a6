/*
 * Fits each listed file into a box on a pool of worker threads and posts every result back to the
 * loader's own thread, where deliver emits ready and, after the last one, finished. A shared
 * generation counter, raised by cancel, makes workers and queued deliveries of an earlier run drop
 * out; start always cancels first. While a run is pending, the engine's threads per picture are
 * held at one, and the earlier count, when positive, is put back when the run ends or is
 * cancelled.
 */
#include "PreviewLoader.h"

#include <QPointer>

#include "PictureEngine.h"

namespace mh::snapscale {

PreviewLoader::PreviewLoader(const PictureEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {
  // At least one worker, even when idealThreadCount reports zero or less.
  pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

PreviewLoader::~PreviewLoader() {
  // Cancelling first clears the queued tasks and makes running workers stale; waitForDone then
  // blocks until the running ones return.
  cancel();
  pool_.waitForDone();
}

void PreviewLoader::cancel() {
  // Every worker and queued delivery of the run holds the old number, so all of them now drop out.
  ++*generation_;
  pool_.clear();
  pending_ = 0;
  if (threadsBefore_ > 0) PictureEngine::setThreadsPerPicture(threadsBefore_);
  threadsBefore_ = 0;
}

void PreviewLoader::start(const QStringList& files, const QSize& box) {
  cancel();
  if (files.isEmpty()) return;
  // One libvips thread per picture: the pool already keeps every core busy
  // with a picture of its own.
  threadsBefore_ = PictureEngine::setThreadsPerPicture(1);
  // Taken after cancel's increment, so this run's workers compare against the new value.
  const int generation = *generation_;
  pending_ = int(files.size());
  QPointer<PreviewLoader> self(this);
  const auto current = generation_;
  for (int row = 0; row < files.size(); ++row) {
    pool_.start([self, current, generation, row, path = files[row], box, engine = engine_] {
      // Checked both before and after the costly fitting, so a cancelled run neither starts a
      // picture nor posts one.
      if (*current != generation) return;
      const QImage image = engine.fitted(path, box.width(), box.height());
      if (*current != generation) return;
      QMetaObject::invokeMethod(
          self.data(),
          [self, generation, row, image] {
            // The loader may be gone by the time the queued call runs.
            if (self) self->deliver(generation, row, image);
          },
          Qt::QueuedConnection);
    });
  }
}

void PreviewLoader::deliver(int generation, int row, const QImage& image) {
  // A late result of an earlier run is ignored: after start(A) and then start(B), A's results
  // carry 1 while the counter holds 2.
  if (generation != *generation_) return;
  Q_EMIT ready(row, image);
  // pending_ counts down from the number of files: with three files, finished follows the third
  // ready.
  if (--pending_ == 0) {
    if (threadsBefore_ > 0) PictureEngine::setThreadsPerPicture(threadsBefore_);
    threadsBefore_ = 0;
    Q_EMIT finished();
  }
}

}  // namespace mh::snapscale
