#include "RestoreStaging.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "RestoreJournal.h"
#include "platform/DaoDatabase.h"

namespace mh::admin {
namespace {

std::vector<qint64> sizesOf(const std::vector<RestoreStaging::File>& files) {
  std::vector<qint64> sizes;
  for (const RestoreStaging::File& file : files) sizes.push_back(QFileInfo(file.backupFile).size());
  return sizes;
}

// Copies file beside its target and checks the copy: "" when it may go in
// place and is on the disk, else why not.
QString stageAndCheck(const RestoreStaging::File& file, const BackupManifest& manifest) {
  const QString staged = RestoreJournal::StagedPath(file.target);
  QByteArray sha256;
  QString why;
  if (!RestoreJournal::Stage(file.backupFile, staged, file.target, &sha256, &why)) return why;
  why = manifest.refusal(QFileInfo(file.backupFile).fileName(), QFileInfo(staged).size(), sha256);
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

}  // namespace

RestoreStaging::RestoreStaging(std::vector<File> files, BackupManifest manifest)
    : files_(std::move(files)),
      manifest_(std::move(manifest)),
      jobs_(sizesOf(files_), [this](size_t index) { return stage(index); }, QStringLiteral("恢复已中止")) {}

QString RestoreStaging::stage(size_t index) const {
  const File& file = files_[index];
  QString why;
  try {
    why = stageAndCheck(file, manifest_);
  } catch (const std::exception& e) {
    why = QString::fromLocal8Bit(e.what());
  }
  if (!why.isEmpty()) QFile::remove(RestoreJournal::StagedPath(file.target));
  return why;
}

}  // namespace mh::admin
