#include "RestoreStaging.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "FollowingDigest.h"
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
// place and is on the disk, else why not. The digest reads the copy back
// piece by piece while it is written, and the engine's check reads it as
// soon as it is whole, both from memory while the disk writes it.
QString stageAndCheck(const RestoreStaging::File& file, const BackupManifest& manifest) {
  const QString staged = RestoreJournal::StagedPath(file.target);
  QString why;
  FollowingDigest digest(staged);
  const bool whole = RestoreJournal::Stage(file.backupFile, staged, file.target, nullptr, &why,
                                           [&digest](qint64 bytes) { digest.copied(bytes); });
  digest.copyEnded(whole);
  if (!whole) return why;
  QString finding;
  if (file.database) {
    try {
      auto db = dao::Database::open(staged);
      finding = db->integrityCheck();
      db->close();
    } catch (const dao::Error& e) {
      finding = e.description();
    }
  }
  QString digestFailure;
  const QByteArray sha256 = digest.digest(&digestFailure);
  if (sha256.isEmpty()) return digestFailure;
  why = manifest.refusal(QFileInfo(file.backupFile).fileName(), QFileInfo(staged).size(), sha256);
  if (!why.isEmpty()) return why;
  if (!finding.isEmpty()) return QStringLiteral("数据文件已损坏：") + finding;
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
