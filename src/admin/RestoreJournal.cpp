// Keeps a restore whole.
#include "RestoreJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "common/DbFiles.h"
#include "common/FileDigest.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh::admin {
namespace {

const char* const kHeader = "[墨衡票印通恢复]";
const QString kStaging = QStringLiteral("staging");
const QString kPlacing = QStringLiteral("placing");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString systemReason() { return SystemErrorText(errno); }

void syncFolderOf(const QString& path) { SyncFolderEntries(QFileInfo(path).absolutePath()); }

struct Marker {
  QString setFolder;
  QString phase;
  QStringList targets;
};

bool readMarker(Marker& marker) {
  QFile file(RestoreJournal::markerPath());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  if (in.readLine() != QString::fromUtf8(kHeader)) return true;  // unreadable: still cleaned up
  while (!in.atEnd()) {
    const QString line = in.readLine();
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = line.left(eq);
    const QString value = line.mid(eq + 1);
    if (key == QLatin1String("set"))
      marker.setFolder = value;
    else if (key == QLatin1String("phase"))
      marker.phase = value;
    else if (key == QLatin1String("file"))
      marker.targets << value;
  }
  return true;
}

// Only files of the program folder are touched, whatever the marker says.
bool isProgramFile(const QString& relative) {
  return !relative.isEmpty() && !QDir::isAbsolutePath(relative) &&
         !QDir::cleanPath(relative).startsWith(QLatin1String("..")) && !relative.contains(QLatin1String("/../"));
}

}  // namespace

QString RestoreJournal::markerPath() { return paths::inProgramFolder(QStringLiteral("data/.restore-pending")); }

QString RestoreJournal::stagedPath(const QString& target) { return target + QStringLiteral(".mhrestore"); }

bool RestoreJournal::placeStaged(const QString& target) {
  struct Aside {
    QByteArray path, moved;
  };
  std::vector<Aside> aside;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    // ".mhtmp": a start after a stop right here removes what is left.
    const QByteArray path = QFile::encodeName(target) + suffix;
    const QByteArray moved = path + ".mhtmp";
    if (::rename(path.constData(), moved.constData()) == 0) aside.push_back({path, moved});
  }
  const bool placed = ::rename(QFile::encodeName(stagedPath(target)).constData(), QFile::encodeName(target).constData()) == 0;
  const int error = errno;
  for (const Aside& a : aside) {
    if (placed)
      ::unlink(a.moved.constData());
    else
      ::rename(a.moved.constData(), a.path.constData());
  }
  errno = error;
  return placed;
}

bool RestoreJournal::stage(const QString& source, const QString& staged, const QString& target, QByteArray* sha256,
                           QString* reason, const std::function<void(qint64)>& copied) {
  // Only a regular file of the set is read: a link is not followed out of
  // it, and nothing waits on a pipe.
  const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) {
    *reason = errno == ELOOP ? QStringLiteral("“%1”是一个链接，不是备份集中的文件").arg(native(source))
                             : QStringLiteral("无法读取“%1”：%2").arg(native(source), systemReason());
    return false;
  }
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    *reason = QStringLiteral("“%1”不是普通文件").arg(native(source));
    ::close(in);
    return false;
  }
  mode_t mode = 0600;
  if (::stat(QFile::encodeName(target).constData(), &st) == 0 || ::fstat(in, &st) == 0) mode = st.st_mode & 0777;
  const QByteArray out = QFile::encodeName(staged);
  ::unlink(out.constData());
  const int fd = ::open(out.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    *reason = QStringLiteral("无法写入“%1”：%2").arg(native(staged), systemReason());
    ::close(in);
    return false;
  }
  auto fail = [&](const QString& what) {
    *reason = what + systemReason();
    ::close(in);
    ::close(fd);
    ::unlink(out.constData());
    return false;
  };
  Sha256Stream sha;
  if (sha256 && !sha.failure().isEmpty()) {
    *reason = sha.failure();
    ::close(in);
    ::close(fd);
    ::unlink(out.constData());
    return false;
  }
  off_t written = 0;
  // Each piece copied is told to the follower, or else the disk starts
  // writing it at once.
  const auto copiedPiece = [&](off_t from, off_t bytes) {
    if (copied)
      copied(from + bytes);
    else
      ::sync_file_range(fd, from, bytes, SYNC_FILE_RANGE_WRITE);
  };
  if (copied) copied(0);
  // No digest on the way: the kernel copies, in pieces a follower can read
  // back while the next is copied; the loop below takes over where it
  // cannot.
  if (!sha256 && !CopyInKernel(in, fd, &written, copiedPiece, 8 << 20))
    return fail(QStringLiteral("写入“%1”失败：").arg(native(staged)));
  // Left uninitialised: when the kernel copied it all, the first read finds
  // the end and no page of the buffer is ever touched.
  constexpr size_t kBuffer = 64 << 10;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBuffer);
  for (;;) {
    const ssize_t n = ::read(in, buffer.get(), kBuffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(QStringLiteral("读取“%1”失败：").arg(native(source)));
    }
    if (n == 0) break;
    if (sha256) sha.add(buffer.get(), static_cast<size_t>(n));
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(fd, buffer.get() + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail(QStringLiteral("写入“%1”失败：").arg(native(staged)));
      }
      done += w;
    }
    copiedPiece(written, n);
    written += n;
  }
  // The disk starts writing now; syncStaged waits for it once the copy is
  // checked, so the check and the writes overlap.
  if (!copied) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(in);
  if (::close(fd) != 0) {
    *reason = QStringLiteral("写入“%1”失败：%2").arg(native(staged), systemReason());
    ::unlink(out.constData());
    return false;
  }
  if (sha256) *sha256 = sha.hexDigest();
  return true;
}

bool RestoreJournal::syncStaged(const QString& staged, QString* reason) {
  const int fd = ::open(QFile::encodeName(staged).constData(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0 && ::fsync(fd) == 0 && ::close(fd) == 0) return true;
  *reason = QStringLiteral("写入“%1”失败：%2").arg(native(staged), systemReason());
  if (fd >= 0) ::close(fd);
  return false;
}

bool RestoreJournal::writeMarker(const QString& phase, const QStringList& targets, QString* reason) {
  QSaveFile file(markerPath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    *reason = QStringLiteral("无法写入“%1”：%2").arg(native(markerPath()), systemReason());
    return false;
  }
  QTextStream out(&file);
  out.setEncoding(QStringConverter::Utf8);
  out << kHeader << '\n' << "set=" << setFolder_ << '\n' << "phase=" << phase << '\n';
  for (const QString& target : targets) out << "file=" << target << '\n';
  out.flush();
  if (!file.commit()) {
    *reason = QStringLiteral("无法写入“%1”：%2").arg(native(markerPath()), systemReason());
    return false;
  }
  syncFolderOf(markerPath());
  return true;
}

bool RestoreJournal::begin(const QString& setFolder, const QStringList& targets, QString* reason) {
  setFolder_ = setFolder;
  return writeMarker(kStaging, targets, reason);
}

bool RestoreJournal::placing(const QStringList& targets, QString* reason) {
  // The staged files' names reach the disk before the marker says so.
  QSet<QString> folders;
  for (const QString& target : targets) folders.insert(QFileInfo(paths::inProgramFolder(target)).absolutePath());
  for (const QString& folder : folders) SyncFolderEntries(folder);
  return writeMarker(kPlacing, targets, reason);
}

void RestoreJournal::finish() {
  QFile::remove(markerPath());
  syncFolderOf(markerPath());
}

QString RestoreJournal::resumeInterrupted() {
  if (!QFileInfo::exists(markerPath())) return {};
  Marker marker;
  readMarker(marker);
  const QString set = native(marker.setFolder);
  QStringList targets;
  for (const QString& relative : marker.targets)
    if (isProgramFile(relative)) targets << paths::inProgramFolder(relative);

  QString text;
  if (marker.phase == kPlacing) {
    // Every file was staged whole and checked: the restore is finished.
    QStringList placed;
    QStringList failed;
    for (const QString& target : targets) {
      const QString staged = stagedPath(target);
      if (!QFileInfo::exists(staged)) continue;  // put in place before the stop
      if (placeStaged(target)) {
        placed << target;
      } else {
        failed << native(target) + QStringLiteral("：") + systemReason();
        QFile::remove(staged);
      }
    }
    for (const QString& target : targets) syncFolderOf(target);
    text = QStringLiteral("上次从备份集“%1”恢复时程序被中断。恢复已在本次启动时完成，").arg(set);
    if (failed.isEmpty()) {
      text += QStringLiteral("所选的%1个文件都已恢复。").arg(targets.size());
    } else {
      text += QStringLiteral("但以下文件没能恢复，请重新恢复它们：\r\n") + failed.join(QStringLiteral("\r\n"));
    }
  } else {
    // Cut short while copying: nothing was put in place yet.
    for (const QString& target : targets) QFile::remove(stagedPath(target));
    text = QStringLiteral(
               "上次从备份集“%1”恢复时程序被中断，当时还没有任何文件被替换，现有文件保持不变。"
               "如仍需恢复，请重新进行恢复。")
               .arg(set);
  }
  QFile::remove(markerPath());
  syncFolderOf(markerPath());
  return text;
}

}  // namespace mh::admin
