// One running copy of the main program per program folder: a lock (flock) on a file in the folder's data/.
#include "SingleInstance.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>

namespace mh {
namespace {

QString currentUser() {
  if (const passwd* pw = ::getpwuid(::getuid())) return QString::fromLocal8Bit(pw->pw_name);
  return QString::number(::getuid());
}

QString currentSession() { return QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")); }

// The per-user lock of a folder that cannot hold the shared one.
std::unique_ptr<QLockFile> runtimeFolderLock(const QString& programFolder) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QByteArray id =
      QCryptographicHash::hash(QDir(programFolder).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  auto lock = std::make_unique<QLockFile>(
      QDir(folder).filePath(QStringLiteral("MHPYT-") + QString::fromLatin1(id) + QStringLiteral(".lock")));
  // Only a dead owner makes the lock stale, never its age.
  lock->setStaleLockTime(0);
  return lock;
}

// The owner of the first of the program folder and its data/ that this user
// cannot read and enter; nullopt when both can be (or data/ is not there).
std::optional<QString> unreadableFolderOwner(const QString& programFolder) {
  for (const QString& folder : {programFolder, QDir(programFolder).filePath(QStringLiteral("data"))}) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
      if (errno == EACCES) return QString();
      return std::nullopt;
    }
    if (!S_ISDIR(st.st_mode) || ::access(path.constData(), R_OK | X_OK) == 0) continue;
    if (const passwd* pw = ::getpwuid(st.st_uid)) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(st.st_uid);
  }
  return std::nullopt;
}

}  // namespace

SingleInstance::SingleInstance(const QString& programFolder)
    : programFolder_(programFolder), path_(QDir(programFolder).filePath(QStringLiteral("data/.MHPYT.lock"))) {}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

bool SingleInstance::tryAcquire() {
  if (held_) return true;
  foreignOwner_ = unreadableFolderOwner(programFolder_);
  if (foreignOwner_) return false;
  if (fallback_) {
    if (fallback_->tryLock(0)) return held_ = true;
    if (fallback_->error() == QLockFile::LockFailedError && fallback_->removeStaleLockFile())
      return held_ = fallback_->tryLock(0);
    return false;
  }
  if (fd_ < 0) {
    // Readable by all: a user refused the folder may read who holds it. Not
    // inherited by programs started from here (the picture tool), which
    // would otherwise keep the folder locked after the program ended.
    const QByteArray path = QFile::encodeName(path_);
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // Another user's lock file can still be locked through a read-only
    // descriptor (flock needs no write access); only the note of who holds
    // it is then left as it was.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) {
      fallback_ = runtimeFolderLock(programFolder_);
      return tryAcquire();
    }
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) return false;
  held_ = true;
  const QByteArray who = "user=" + currentUser().toUtf8() + "\npid=" + QByteArray::number(::getpid()) +
                         "\nhost=" + QSysInfo::machineHostName().toUtf8() + "\nsession=" + currentSession().toUtf8() +
                         "\n";
  // Written over the old note, then cut to its length: a file cut to nothing
  // first is flushed to the disk when closed (the file system's guard for
  // files replaced that way), which costs every start a disk write.
  const ssize_t written = ::pwrite(fd_, who.constData(), static_cast<size_t>(who.size()), 0);
  if (written == who.size()) {
    const int cut = ::ftruncate(fd_, who.size());
    (void)cut;  // who holds it is for messages only
  }
  return true;
}

SingleInstance::Holder SingleInstance::holder() const {
  Holder h;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return h;
  for (const QByteArray& line : file.read(4096).split('\n')) {
    const int eq = line.indexOf('=');
    if (eq <= 0) continue;
    const QByteArray key = line.left(eq);
    const QString value = QString::fromUtf8(line.mid(eq + 1));
    if (key == "user")
      h.user = value;
    else if (key == "pid")
      h.pid = value.toLongLong();
    else if (key == "host")
      h.host = value;
    else if (key == "session")
      h.session = value;
  }
  return h;
}

bool SingleInstance::heldInThisSession() const {
  if (foreignOwner_) return false;
  if (fallback_) return true;  // the per-user lock is only ever this user's
  const Holder h = holder();
  return h.user == currentUser() && h.session == currentSession() && h.host == QSysInfo::machineHostName();
}

QString SingleInstance::refusalMessage() const {
  if (foreignOwner_) {
    const QString owner =
        foreignOwner_->isEmpty() ? QStringLiteral("另一个用户") : QStringLiteral("用户“%1”").arg(*foreignOwner_);
    return QStringLiteral(
               "程序目录“%1”属于%2，您无法读取其中的数据，墨衡票印通不能在此运行。\r\n"
               "请使用您自己的程序目录。")
        .arg(QDir::toNativeSeparators(programFolder_), owner);
  }
  const Holder h = holder();
  QString who = h.user.isEmpty() ? QStringLiteral("另一个用户") : QStringLiteral("用户“%1”").arg(h.user);
  if (h.pid > 0)
    who += QStringLiteral("（进程%1").arg(h.pid) +
           (h.host.isEmpty() || h.host == QSysInfo::machineHostName() ? QString()
                                                                      : QStringLiteral("，计算机“%1”").arg(h.host)) +
           QStringLiteral("）");
  return QStringLiteral(
             "墨衡票印通已经在运行：程序目录“%1”正由%2使用。\r\n同一程序目录同时只能运行一个墨衡票印通，"
             "请先退出那里的程序。")
      .arg(QDir::toNativeSeparators(programFolder_), who);
}

}  // namespace mh
