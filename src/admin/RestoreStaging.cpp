#include "RestoreStaging.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "RestoreJournal.h"
#include "platform/DaoDatabase.h"

namespace mh::admin {
namespace {

// One worker a core: a worker alternates between the disk and a core (the
// digest and the check). More than this only make the disk seek.
constexpr int kMostWorkers = 8;

}  // namespace

RestoreStaging::RestoreStaging(std::vector<File> files, BackupManifest manifest)
    : files_(std::move(files)), manifest_(std::move(manifest)), promises_(files_.size()) {
  std::vector<qint64> sizes;
  for (const File& file : files_) {
    order_.push_back(order_.size());
    sizes.push_back(QFileInfo(file.backupFile).size());
  }
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
  for (auto& promise : promises_) outcomes_.push_back(promise.get_future());
  const int workers =
      std::min<int>(static_cast<int>(files_.size()), std::clamp(QThread::idealThreadCount(), 1, kMostWorkers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

RestoreStaging::~RestoreStaging() {
  stopping_ = true;
  for (std::thread& worker : workers_) worker.join();
}

void RestoreStaging::work() {
  for (size_t i = next_++; i < order_.size(); i = next_++) {
    const size_t index = order_[i];
    std::promise<QString>& promise = promises_[index];
    if (stopping_) {
      promise.set_value(QStringLiteral("恢复已中止"));
      continue;
    }
    QString why;
    try {
      why = stage(files_[index]);
    } catch (const std::exception& e) {
      why = QString::fromLocal8Bit(e.what());
    }
    if (!why.isEmpty()) QFile::remove(RestoreJournal::StagedPath(files_[index].target));
    promise.set_value(why);
  }
}

QString RestoreStaging::stage(const File& file) const {
  const QString staged = RestoreJournal::StagedPath(file.target);
  QByteArray sha256;
  QString why;
  if (!RestoreJournal::Stage(file.backupFile, staged, file.target, &sha256, &why)) return why;
  why = manifest_.refusal(QFileInfo(file.backupFile).fileName(), QFileInfo(staged).size(), sha256);
  if (!why.isEmpty()) return why;
  if (file.database) {
    // The copy that goes in place is the one checked; its pages were just
    // written, so the check reads them from memory while the disk writes.
    try {
      auto db = dao::Database::open(staged);
      const QString finding = db->integrityCheck();
      db->close();
      if (!finding.isEmpty()) return QStringLiteral("数据文件已损坏：") + finding;
    } catch (const dao::Error& e) {
      return QStringLiteral("数据文件已损坏：") + e.description();
    }
  }
  if (!RestoreJournal::SyncStaged(staged, &why)) return why;
  return {};
}

QString RestoreStaging::outcome(size_t index) {
  if (index >= outcomes_.size() || !outcomes_[index].valid()) return QStringLiteral("恢复已中止");
  return outcomes_[index].get();
}

}  // namespace mh::admin
