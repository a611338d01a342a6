// The data files of one backup set, backed up on worker threads a few at a time, so one file is checked
// while another is copied.
#include "DataFileBackups.h"

#include <QFileInfo>
#include <exception>

#include "common/DbFiles.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

std::vector<qint64> sizesOf(const QStringList& dataFiles) {
  std::vector<qint64> sizes;
  for (const QString& name : dataFiles)
    sizes.push_back(QFileInfo(paths::inProgramFolder(QStringLiteral("data/") + name)).size());
  return sizes;
}

}  // namespace

DataFileBackups::DataFileBackups(const QStringList& dataFiles, const QString& setFolder)
    : files_(dataFiles),
      folder_(setFolder),
      digests_(static_cast<size_t>(dataFiles.size())),
      jobs_(sizesOf(dataFiles), [this](size_t file) { return backUp(file); }, QStringLiteral("备份已中止")) {}

QString DataFileBackups::backUp(size_t file) {
  // Read only (at()): the workers start together, and a non-const access
  // to the list shared with the caller would make each copy it for itself
  // at once, one thread's copy replacing another's under its feet.
  const QString& name = files_.at(qsizetype(file));
  try {
    // The digest is written before the outcome is handed over, so whoever
    // got the outcome reads it complete.
    return BackUpDataFile(name, folder_, &digests_[file]);
  } catch (const std::exception& e) {
    return name + QStringLiteral("_未备份完成：") + QString::fromLocal8Bit(e.what());
  }
}

QString DataFileBackups::outcome(const QString& dataFile) {
  const qsizetype index = files_.indexOf(dataFile);
  return index < 0 ? dataFile + QStringLiteral("_未备份完成") : jobs_.outcome(size_t(index));
}

QByteArray DataFileBackups::digest(const QString& dataFile) const {
  const qsizetype index = files_.indexOf(dataFile);
  return index < 0 ? QByteArray() : digests_[size_t(index)];
}

}  // namespace mh::admin
