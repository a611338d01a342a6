// Finds out on worker threads which files of the file list are pictures the tool can convert, from their
// headers, so a large folder lists at once and its unusable files are marked a moment later.
#include "FileChecker.h"

#include <QPointer>
#include <algorithm>

#include "PictureEngine.h"

namespace mh::snapscale {

namespace {
// Files a worker checks before handing its answers over: few enough that the
// marks of a slow disk come in steadily, enough that a large folder does not
// flood the window with one event per file.
constexpr int kFilesPerJob = 16;
}  // namespace

FileChecker::FileChecker(const PictureEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {
  pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

FileChecker::~FileChecker() {
  cancel();
  pool_.waitForDone();
}

void FileChecker::cancel() {
  ++*generation_;
  pool_.clear();
  pending_ = 0;
}

void FileChecker::start(const QStringList& files) {
  cancel();
  if (files.isEmpty()) return;
  const int generation = *generation_;
  pending_ = int(files.size());
  QPointer<FileChecker> self(this);
  const auto current = generation_;
  for (int first = 0; first < files.size(); first += kFilesPerJob) {
    const QStringList job = files.mid(first, kFilesPerJob);
    pool_.start([self, current, generation, first, job, engine = engine_] {
      QList<bool> pictures;
      pictures.reserve(job.size());
      for (const QString& path : job) {
        if (*current != generation) return;
        pictures.append(engine.checkForList(path).ok());
      }
      QMetaObject::invokeMethod(
          self.data(),
          [self, generation, first, pictures] {
            if (self) self->deliver(generation, first, pictures);
          },
          Qt::QueuedConnection);
    });
  }
}

void FileChecker::deliver(int generation, int first, const QList<bool>& pictures) {
  if (generation != *generation_) return;
  for (int i = 0; i < pictures.size(); ++i) {
    Q_EMIT checked(first + i, pictures[i]);
    if (generation != *generation_) return;  // a receiver started another run
  }
  pending_ -= int(pictures.size());
  if (pending_ == 0) Q_EMIT finished();
}

}  // namespace mh::snapscale
