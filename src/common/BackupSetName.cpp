// The name of a dated backup set, as the exit's backup and a record database's rebuild make them, and the making of a
// set's folder.
#include "BackupSetName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#include "BackupManifest.h"
#include "DbFiles.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh {

QString DatedBackupSetName(const QDateTime& when, int random) {
  return when.toString(QStringLiteral("yyyyMMdd_HHmmss_")) + QString::number(random);
}

namespace {

const QString kMarkSuffix = QStringLiteral(".unfinished");
// The mark inside a set being written.
const char kInnerMark[] = ".unfinished";
constexpr qint64 kMaxMarkBytes = 4096;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

QString withoutSlash(QString folder) {
  folder = paths::normalizeSeparators(folder);
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The names the program gives its sets: the date as eight digits, then one
// or more "_" and digits ("20240305_070809_123", "20240309_975", "_2" for a
// name that was taken). Never ".", ".." nor anything with a separator.
bool isSetName(const QString& name) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{8}(_[0-9]+)+")));
  return pattern.match(name).hasMatch();
}

// A token no one can guess, drawn for each set.
QByteArray newToken() {
  QByteArray bytes(16, Qt::Uninitialized);
  QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
  return bytes.toHex();
}

bool isToken(const QByteArray& text) {
  if (text.size() != 32) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// This program folder, as its own bytes.
QByteArray programFolderBytes() { return encoded(QDir(paths::programFolder()).absolutePath()); }

// The text of the mark beside a set: who began it and the set's token.
QByteArray outerMarkText(const QByteArray& token) { return programFolderBytes() + '\n' + token + '\n'; }

// The mark beside setFolder.
QString outerMark(const QString& setFolder) {
  const QFileInfo set(withoutSlash(setFolder));
  return set.absolutePath() + QStringLiteral("/.") + set.fileName() + kMarkSuffix;
}

QString innerMark(const QString& setFolder) { return withoutSlash(setFolder) + QLatin1Char('/') + kInnerMark; }

// Writes text into a new file at path; false (errno set) when path exists
// or the file could not be written whole.
bool writeNewFile(const QString& path, const QByteArray& text) {
  const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  errno = 0;
  const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
  const int error = errno ? errno : EIO;  // a short write sets none
  ::close(fd);
  if (!written) {
    ::unlink(encoded(path).constData());
    errno = error;
  }
  return written;
}

// The bytes of the small regular file name in folder (a link is not
// followed); empty when there is none.
QByteArray readMarkAt(int folder, const char* name) {
  const Descriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxMarkBytes) return {};
  QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
  return ::read(fd.get(), bytes.data(), size_t(bytes.size())) == bytes.size() ? bytes : QByteArray();
}

// The token of a mark beside a set that names this program folder, "" for
// any other mark.
QByteArray tokenOfOuterMark(const QByteArray& text) {
  const QList<QByteArray> lines = text.split('\n');
  if (lines.size() != 3 || !lines[2].isEmpty() || lines[0] != programFolderBytes() || !isToken(lines[1])) return {};
  return lines[1];
}

// Removes everything in the folder open as folder but the entry keep (no
// link is followed: a link goes itself). False when something stayed.
bool removeEntriesAt(int folder, const char* keep) {
  const int listing = ::dup(folder);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return false;
  }
  QList<QByteArray> names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != ".." && (!keep || name != keep)) names << name;
  }
  ::closedir(dir);
  bool all = true;
  for (const QByteArray& name : names) {
    if (::unlinkat(folder, name.constData(), 0) == 0) continue;
    if (errno != EISDIR && errno != EPERM) {
      all = false;
      continue;
    }
    const Descriptor inner(::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.valid() || !removeEntriesAt(inner.get(), nullptr) ||
        ::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0)
      all = false;
  }
  return all;
}

}  // namespace

QString CreateBackupSetFolder(const QString& requested, QString* reason) {
  const QString base = withoutSlash(requested);
  const QByteArray token = newToken();
  const auto failed = [reason](const QString& candidate, int error) {
    if (reason)
      *reason = QStringLiteral("无法创建备份目录“%1”：%2").arg(QDir::toNativeSeparators(candidate), SystemErrorText(error));
    return QString();
  };
  for (int n = 1; n < 1000; ++n) {
    const QString candidate = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
    // The mark beside it first (unless one is there already: another run's
    // set of that name, finished or not), so that a run stopped at any
    // moment after the folder exists leaves it marked.
    const bool marked = writeNewFile(outerMark(candidate), outerMarkText(token));
    const int markError = errno;
    if (!marked && markError != EEXIST) return failed(candidate, markError);
    // mkdir itself decides, so two runs racing for one name never share it.
    if (marked && ::mkdir(encoded(candidate).constData(), 0700) == 0) {
      if (writeNewFile(innerMark(candidate), token + '\n')) return candidate + QLatin1Char('/');
      const int error = errno;
      ::rmdir(encoded(candidate).constData());
      QFile::remove(outerMark(candidate));
      return failed(candidate, error);
    }
    const int error = marked ? errno : EEXIST;
    if (marked) QFile::remove(outerMark(candidate));
    if (error != EEXIST) return failed(candidate, error);
  }
  if (reason) *reason = QStringLiteral("无法创建备份目录“%1”").arg(QDir::toNativeSeparators(base));
  return {};
}

void RemoveBackupSetMarks(const QString& setFolder) {
  // The mark beside it first: a run stopped in between leaves only the one
  // inside, which alone proves nothing and starts no clean-up.
  QFile::remove(outerMark(setFolder));
  QFile::remove(innerMark(setFolder));
}

void RemoveUnfinishedBackupSets(const QString& backupFolder) {
  const QString path = withoutSlash(backupFolder);
  const Descriptor folder(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return;
  const QStringList marks = QDir(path).entryList({QStringLiteral(".*") + kMarkSuffix},
                                                 QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& markName : marks) {
    const QString name = markName.mid(1, markName.size() - 1 - kMarkSuffix.size());
    if (!isSetName(name)) continue;
    const QByteArray mark = encoded(markName);
    const QByteArray token = tokenOfOuterMark(readMarkAt(folder.get(), mark.constData()));
    if (token.isEmpty()) continue;
    // Everything from here on goes through the folder opened: it cannot be
    // swapped for a link or another folder between the checks and the removal.
    const QByteArray setName = encoded(name);
    const Descriptor set(
        ::openat(folder.get(), setName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!set.valid() || readMarkAt(set.get(), kInnerMark) != token + '\n') continue;
    struct stat list {};
    const bool finished =
        ::fstatat(set.get(), encoded(BackupManifest::fileName()).constData(), &list, AT_SYMLINK_NOFOLLOW) == 0;
    if (!finished) {
      // The mark inside goes last, so a removal that stopped half-way is
      // tried again next time.
      if (!removeEntriesAt(set.get(), kInnerMark)) continue;
      ::unlinkat(set.get(), kInnerMark, 0);
      if (::unlinkat(folder.get(), setName.constData(), AT_REMOVEDIR) != 0) continue;
    } else {
      // The run ended but was stopped before it took its marks away.
      ::unlinkat(set.get(), kInnerMark, 0);
    }
    ::unlinkat(folder.get(), mark.constData(), 0);
  }
}

}  // namespace mh
