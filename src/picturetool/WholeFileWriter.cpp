// Writes an output file whole or not at all: an unnamed file linked into place at the end, or, where the file system
// has none, a hidden named file whose record lets a later run remove it after a kill.
#include "WholeFileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <mutex>
#include <optional>

namespace mh::snapscale {

namespace {

const QString kRecordSuffix = QStringLiteral(".rec");
const QString kPendingSuffix = QStringLiteral(".new");

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Writes all of bytes to fd: 0, or the errno of the write that failed.
int writeAll(int fd, const char* data, qsizetype size) {
  for (qsizetype done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size_t(size - done));
    if (n > 0)
      done += n;
    else if (n < 0 && errno != EINTR)
      return errno;
  }
  return 0;
}

// The errors with which a folder's file system says it makes no unnamed
// files (old kernels: EISDIR; file systems without them: EOPNOTSUPP).
bool noUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS; }

// An unnamed file is named through its entry under /proc/self/fd.
QByteArray procName(int fd) { return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd); }

// A record: "<device> <inode>\n" followed by the path of the file, as bytes.
struct Record {
  quint64 device = 0;
  quint64 inode = 0;
  QByteArray path;
};

std::optional<Record> parseRecord(const QByteArray& text) {
  const qsizetype end = text.indexOf('\n');
  if (end < 0) return std::nullopt;
  const QList<QByteArray> numbers = text.left(end).split(' ');
  if (numbers.size() != 2) return std::nullopt;
  Record r;
  bool deviceOk = false, inodeOk = false;
  r.device = numbers[0].toULongLong(&deviceOk);
  r.inode = numbers[1].toULongLong(&inodeOk);
  r.path = text.mid(end + 1);
  if (!deviceOk || !inodeOk || r.path.isEmpty()) return std::nullopt;
  return r;
}

// Whether name is the hidden name this writer gives under token.
bool isTemporaryName(const QByteArray& path, const QByteArray& token) {
  const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
  return name.startsWith('.') && name.endsWith("." + token + ".part");
}

// One record of the folder, taken under its lock: a record whose writer
// still runs is locked and left alone.
void settleRecord(const QString& folder, const QString& entry) {
  const QByteArray recordPath = encoded(QDir(folder).filePath(entry));
  const int fd = ::open(recordPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat recordStat {};
  if (::fstat(fd, &recordStat) != 0 || !S_ISREG(recordStat.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  QByteArray text(int(std::min<off_t>(recordStat.st_size, 64 * 1024)), '\0');
  const ssize_t n = ::read(fd, text.data(), size_t(text.size()));
  text.truncate(n > 0 ? n : 0);
  // A record still being made when its writer died names nothing yet.
  if (entry.endsWith(kRecordSuffix)) {
    const QByteArray token = QFile::encodeName(entry.chopped(kRecordSuffix.size()));
    if (const auto record = parseRecord(text); record && isTemporaryName(record->path, token)) {
      // Only the very file the writer made: same name, device and inode.
      struct stat file {};
      if (::lstat(record->path.constData(), &file) == 0 && S_ISREG(file.st_mode) && quint64(file.st_dev) == record->device &&
          quint64(file.st_ino) == record->inode)
        ::unlink(record->path.constData());
    }
  }
  ::unlink(recordPath.constData());
  ::close(fd);
}

}  // namespace

WholeFileWriter::WholeFileWriter(QString path, bool allowUnnamed) : path_(std::move(path)), allowUnnamed_(allowUnnamed) {}

WholeFileWriter::~WholeFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.isEmpty()) ::unlink(temporary_.constData());
  dropRecord();
}

QString WholeFileWriter::recordFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/snapscale/unfinished");
}

int WholeFileWriter::open() {
  const QByteArray folder = encoded(QFileInfo(path_).absolutePath());
  // Unnamed files are named through /proc at the end: without it they
  // could not be.
  if (allowUnnamed_ && ::access("/proc/self/fd", X_OK) == 0) {
    fd_ = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      way_ = Way::Unnamed;
      return 0;
    }
    if (!noUnnamedFiles(errno)) return error_ = errno;
  }
  way_ = Way::Named;
  return error_ = openNamed();
}

int WholeFileWriter::openNamed() {
  const QFileInfo target(path_);
  const QString token = QStringLiteral("%1%2")
                            .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
                            .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  temporary_ = encoded(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') + token +
                       QStringLiteral(".part"));
  fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    temporary_.clear();  // someone else's file, if any
    return errno;
  }
  struct stat made {};
  if (::fstat(fd_, &made) == 0) {
    record_ = encoded(QDir(recordFolder()).filePath(token));
    keepRecord(quint64(made.st_dev), quint64(made.st_ino));
  }
  return 0;
}

void WholeFileWriter::keepRecord(quint64 device, quint64 inode) {
  // The record is made under a pending name, locked at once and renamed when
  // whole, so a later run never reads half of one; without a record the
  // write goes on (a kill then leaves the file, as it always did).
  QDir().mkpath(recordFolder());
  const QByteArray pending = record_ + encoded(kPendingSuffix);
  record_ += encoded(kRecordSuffix);
  recordFd_ = ::open(pending.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (recordFd_ < 0) {
    record_.clear();
    return;
  }
  const QByteArray text = QByteArray::number(device) + ' ' + QByteArray::number(inode) + '\n' + temporary_;
  if (::flock(recordFd_, LOCK_EX) != 0 || writeAll(recordFd_, text.constData(), text.size()) != 0 ||
      ::rename(pending.constData(), record_.constData()) != 0) {
    ::unlink(pending.constData());
    dropRecord();
  }
}

void WholeFileWriter::dropRecord() {
  if (!record_.isEmpty()) ::unlink(record_.constData());
  record_.clear();
  if (recordFd_ >= 0) ::close(recordFd_);
  recordFd_ = -1;
}

int WholeFileWriter::write(const QByteArray& bytes) {
  if (error_ != 0 || fd_ < 0) return error_ ? error_ : EBADF;
  return error_ = writeAll(fd_, bytes.constData(), bytes.size());
}

int WholeFileWriter::commit() {
  if (error_ != 0 || fd_ < 0) return error_ ? error_ : EBADF;
  if (::fsync(fd_) != 0) return error_ = errno;
  const QByteArray target = encoded(path_);
  if (way_ == Way::Unnamed) {
    // A file that took the name meanwhile is replaced, as a rename would.
    int linked = -1;
    for (int attempt = 0; attempt < 3 && linked != 0; ++attempt) {
      linked = ::linkat(AT_FDCWD, procName(fd_).constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW);
      if (linked != 0 && (errno != EEXIST || ::unlink(target.constData()) != 0)) break;
    }
    if (linked != 0) return error_ = errno;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return error_ = errno;
  if (way_ == Way::Named && ::rename(temporary_.constData(), target.constData()) != 0) return error_ = errno;
  committed_ = true;
  dropRecord();
  return 0;
}

int WholeFileWriter::writeWhole(const QByteArray& bytes, const QString& path) {
  static std::once_flag leftoversRemoved;
  std::call_once(leftoversRemoved, &WholeFileWriter::removeLeftovers);
  WholeFileWriter writer(path);
  if (const int error = writer.open()) return error;
  if (const int error = writer.write(bytes)) return error;
  return writer.commit();
}

void WholeFileWriter::removeLeftovers() {
  const QString folder = recordFolder();
  const QStringList entries = QDir(folder).entryList({QLatin1Char('*') + kRecordSuffix, QLatin1Char('*') + kPendingSuffix},
                                                     QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries) settleRecord(folder, entry);
}

}  // namespace mh::snapscale
