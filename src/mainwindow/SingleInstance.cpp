#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace mh {

SingleInstance::SingleInstance(const QString& programFolder, const QString& lockFolder) {
  QString folder = lockFolder;
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QByteArray id =
      QCryptographicHash::hash(QDir(programFolder).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  path_ = QDir(folder).filePath(QStringLiteral("MHPYT-") + QString::fromLatin1(id) + QStringLiteral(".lock"));
  lock_ = std::make_unique<QLockFile>(path_);
  // Only a dead owner makes the lock stale, never its age: the first copy
  // may run for days.
  lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() {
  if (lock_->isLocked()) return true;
  if (lock_->tryLock(0)) return true;
  if (lock_->error() == QLockFile::LockFailedError && lock_->removeStaleLockFile()) return lock_->tryLock(0);
  return false;
}

}  // namespace mh
