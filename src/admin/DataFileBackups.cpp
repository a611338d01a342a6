#include "DataFileBackups.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>

#include "common/DbFiles.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

// One worker a core: a worker alternates between the disk and a core (the
// check). More than this only make the disk seek between many files.
constexpr int kMostWorkers = 8;

}  // namespace

DataFileBackups::DataFileBackups(const QStringList& dataFiles, const QString& setFolder)
    : files_(dataFiles),
      folder_(setFolder),
      promises_(static_cast<size_t>(dataFiles.size())),
      digests_(static_cast<size_t>(dataFiles.size())) {
  std::vector<qint64> sizes;
  for (const QString& name : files_) {
    order_.push_back(static_cast<int>(order_.size()));
    sizes.push_back(QFileInfo(paths::inProgramFolder(QStringLiteral("data/") + name)).size());
  }
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });
  for (auto& promise : promises_) outcomes_.push_back(promise.get_future());
  const int workers = std::min<int>(static_cast<int>(files_.size()),
                                    std::clamp(QThread::idealThreadCount(), 1, kMostWorkers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

DataFileBackups::~DataFileBackups() {
  stopping_ = true;
  for (std::thread& worker : workers_) worker.join();
}

void DataFileBackups::work() {
  for (size_t i = next_++; i < order_.size(); i = next_++) {
    const int file = order_[i];
    std::promise<QString>& promise = promises_[size_t(file)];
    if (stopping_) {
      promise.set_value(QStringLiteral("备份已中止"));
      continue;
    }
    try {
      // The digest is written before the outcome is handed over, so whoever
      // got the outcome reads it complete.
      promise.set_value(BackUpDataFile(files_[file], folder_, &digests_[size_t(file)]));
    } catch (const std::exception& e) {
      promise.set_value(files_[file] + QStringLiteral("_未备份完成：") + QString::fromLocal8Bit(e.what()));
    }
  }
}

QString DataFileBackups::outcome(const QString& dataFile) {
  const qsizetype index = files_.indexOf(dataFile);
  if (index < 0) return dataFile + QStringLiteral("_未备份完成");
  std::future<QString>& result = outcomes_[size_t(index)];
  return result.valid() ? result.get() : dataFile + QStringLiteral("_未备份完成");
}

}  // namespace mh::admin

namespace mh::admin {

QByteArray DataFileBackups::digest(const QString& dataFile) const {
  const qsizetype index = files_.indexOf(dataFile);
  return index < 0 ? QByteArray() : digests_[size_t(index)];
}

}  // namespace mh::admin
