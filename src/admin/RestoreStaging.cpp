// The chosen files of a restore, staged beside their targets on worker threads a few at a time, each copy
// checked against the set's list (a database also by the engine's integrity check) and flushed to disk.
#include "RestoreStaging.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

#include "FollowingDigest.h"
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
// place and is on the disk, else why not. The kernel copies; the digest
// reads back each piece just written, and the engine's check reads the
// copy's pages right behind the copy, both from memory and both beside the
// copy, so they end about when the copy does.
QString stageAndCheck(const RestoreStaging::File& file, const BackupManifest& manifest) {
  const QString staged = RestoreJournal::stagedPath(file.target);
  std::optional<dao::FollowingIntegrityCheck> check;
  if (file.database) check.emplace(staged, QFileInfo(file.backupFile).size());
  FollowingDigest digest(staged);
  QString why;
  const bool whole =
      RestoreJournal::stage(file.backupFile, staged, file.target, nullptr, &why, [&digest, &check](qint64 bytes) {
        digest.copied(bytes);
        if (check) check->written(bytes);
      });
  digest.copyEnded(whole);
  if (check) check->writeEnded(whole);
  if (!whole) return why;
  const QString finding = check ? check->finding() : QString();
  QString digestFailure;
  const QByteArray sha256 = digest.digest(&digestFailure);
  if (sha256.isEmpty()) return digestFailure;
  why = manifest.refusal(QFileInfo(file.backupFile).fileName(), QFileInfo(staged).size(), sha256);
  if (!why.isEmpty()) return why;
  if (!finding.isEmpty()) return QStringLiteral("数据文件已损坏：") + finding;
  if (!RestoreJournal::syncStaged(staged, &why)) return why;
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
  if (!why.isEmpty()) QFile::remove(RestoreJournal::stagedPath(file.target));
  return why;
}

}  // namespace mh::admin
