#include "RestoreStaging.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

#include "RestoreJournal.h"
#include "platform/DaoFollowingIntegrityCheck.h"

namespace mh::admin {
namespace {

std::vector<qint64> sizesOf(const std::vector<RestoreStaging::File>& files) {
  std::vector<qint64> sizes;
  for (const RestoreStaging::File& file : files) sizes.push_back(QFileInfo(file.backupFile).size());
  return sizes;
}

// Copies file beside its target and checks the copy: "" when it may go in
// place and is on the disk, else why not. The source is read once: the
// digest is taken of the bytes as the copy writes them, and the engine's
// check reads the copy's pages from memory right behind the copy, so it
// ends about when the copy does.
QString stageAndCheck(const RestoreStaging::File& file, const BackupManifest& manifest) {
  const QString staged = RestoreJournal::StagedPath(file.target);
  std::optional<dao::FollowingIntegrityCheck> check;
  if (file.database) check.emplace(staged, QFileInfo(file.backupFile).size());
  QString why;
  QByteArray sha256;
  const bool whole = RestoreJournal::Stage(file.backupFile, staged, file.target, &sha256, &why, [&check](qint64 bytes) {
    if (check) check->written(bytes);
  });
  if (check) check->writeEnded(whole);
  if (!whole) return why;
  const QString finding = check ? check->finding() : QString();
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
