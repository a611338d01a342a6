// The name of a dated backup set, as the exit's backup and a record database's rebuild make them, and the making of a
// set's folder.
#include "BackupSetName.h"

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
#include "OneFileSystemRemoval.h"
#include "platform/FileDescriptor.h"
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
// or the file could not be written whole. A run stopped half-way may leave
// the file with part of the text.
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

// As writeNewFile, but the file appears under its name only once it holds
// the whole text: it is written unnamed and then linked in, which never
// replaces a file. A run killed at any moment leaves no file at all or the
// whole one. Where the file system keeps no unnamed files, writeNewFile.
bool writeNewFileWhole(const QString& path, const QByteArray& text) {
  const FileDescriptor fd(
      ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (!fd.valid()) return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? writeNewFile(path, text) : false;
  errno = 0;
  if (::write(fd.get(), text.constData(), size_t(text.size())) != text.size()) {
    if (errno == 0) errno = EIO;  // a short write sets none
    return false;
  }
  const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd.get());
  if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, encoded(path).constData(), AT_SYMLINK_FOLLOW) == 0)
    return true;
  return errno == EEXIST ? false : writeNewFile(path, text);
}

// The bytes of the small regular file name in folder (a link is not
// followed); empty when there is none.
QByteArray readMarkAt(int folder, const char* name) {
  const FileDescriptor fd(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxMarkBytes) return {};
  QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
  return ::read(fd.get(), bytes.data(), size_t(bytes.size())) == bytes.size() ? bytes : QByteArray();
}

// The line a clean-up adds to a mark beside a set it could not remove whole
// once the user was told so: the next start tries again, without a word.
const QByteArray kToldLine = "told\n";

// A mark beside a set: who began it (this program folder, else no mark of
// ours), the set's token, and whether the user was told the set stays.
struct OuterMark {
  QByteArray token;  // "" for a mark of another program folder or none
  bool told = false;
};

OuterMark readOuterMark(int folder, const char* name) {
  const QByteArray text = readMarkAt(folder, name);
  const bool told = text.endsWith('\n' + kToldLine);
  const QList<QByteArray> lines = text.chopped(told ? kToldLine.size() : 0).split('\n');
  if (lines.size() != 3 || !lines[2].isEmpty() || lines[0] != programFolderBytes() || !isToken(lines[1])) return {};
  return {lines[1], told};
}

// Where a set is made before it gets its name: hidden, beside the set, named
// with the set's token, so it proves to be this program folder's own as the
// mark inside a set does.
QString stagingName(const QString& setName, const QByteArray& token) {
  return QLatin1Char('.') + setName + QLatin1Char('.') + QString::fromLatin1(token);
}

QString stagingFolder(const QString& setFolder, const QByteArray& token) {
  const QFileInfo set(withoutSlash(setFolder));
  return set.absolutePath() + QLatin1Char('/') + stagingName(set.fileName(), token);
}

// Gives the made folder its name, never in place of something there (errno
// EEXIST then). A file system that cannot refuse to replace gets a plain
// rename once the name proved free.
bool moveIntoPlace(const QString& made, const QString& name) {
  const QByteArray from = encoded(made);
  const QByteArray to = encoded(name);
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  if (::lstat(to.constData(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.constData(), to.constData()) == 0;
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Tells, once, that a set this program folder left unfinished stays: what
// in it could not go, and why.
void tellKept(int folder, const QByteArray& markName, const OuterMark& mark, const QString& set,
              const OneFileSystemRemoval& removal, QStringList* notes) {
  if (!notes || mark.told) return;
  const QString what = removal.leftOnAnotherFileSystem()
                           ? QStringLiteral("其中的“%1”是另一个文件系统的挂载点，清理不删除其中的文件")
                                 .arg(native(removal.left()))
                           : QStringLiteral("其中的“%1”无法删除：%2").arg(native(removal.left()), removal.why());
  *notes << QStringLiteral("未完成的备份集“%1”没有删除：%2。该备份集已保留，以后启动时不再提示。")
                .arg(native(set), what);
  // One write of a few bytes: a run stopped here leaves the mark whole, told
  // or not.
  const FileDescriptor fd(::openat(folder, markName.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
  if (fd.valid()) (void)!::write(fd.get(), kToldLine.constData(), size_t(kToldLine.size()));
}

}  // namespace

QString CreateBackupSetFolder(const QString& requested, QString* reason) {
  const QString base = withoutSlash(requested);
  const QByteArray token = newToken();
  const auto failed = [reason](const QString& candidate, int error) {
    if (reason)
      *reason = QStringLiteral("无法创建备份目录“%1”：%2").arg(native(candidate), SystemErrorText(error));
    return QString();
  };
  for (int n = 1; n < 1000; ++n) {
    const QString candidate = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
    // A name that is taken gets no mark beside it.
    struct stat st {};
    if (::lstat(encoded(candidate).constData(), &st) == 0) continue;
    if (errno != ENOENT) return failed(candidate, errno);
    // The mark beside it first (unless one is there already: another run's
    // set of that name, finished or not), so that whatever the run makes
    // from here on is found and proven its own. It appears whole or not at
    // all.
    if (!writeNewFileWhole(outerMark(candidate), outerMarkText(token))) {
      if (errno == EEXIST) continue;
      return failed(candidate, errno);
    }
    // The set is made under a name holding its token, with the mark inside,
    // and only then named: a run stopped at any moment leaves a set with
    // both marks or a folder named by its mark's token, never a folder it
    // cannot prove its own.
    const QString staging = stagingFolder(candidate, token);
    const QByteArray stagingPath = encoded(staging);
    int error = 0;
    if (::mkdir(stagingPath.constData(), 0700) != 0) {
      error = errno;
    } else {
      if (writeNewFile(innerMark(staging), token + '\n') && moveIntoPlace(staging, candidate))
        return candidate + QLatin1Char('/');
      error = errno;
      ::unlink(encoded(innerMark(staging)).constData());
      ::rmdir(stagingPath.constData());
    }
    QFile::remove(outerMark(candidate));
    // mkdir and the renaming decide, so two runs racing for one name never
    // share it.
    if (error != EEXIST && error != ENOTEMPTY) return failed(candidate, error);
  }
  if (reason) *reason = QStringLiteral("无法创建备份目录“%1”").arg(native(base));
  return {};
}

void RemoveBackupSetMarks(const QString& setFolder) {
  // The mark beside it first: a run stopped in between leaves only the one
  // inside, which alone proves nothing and starts no clean-up.
  QFile::remove(outerMark(setFolder));
  QFile::remove(innerMark(setFolder));
}

void RemoveUnfinishedBackupSets(const QString& backupFolder, QStringList* notes) {
  const QString path = withoutSlash(backupFolder);
  const FileDescriptor folder(::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return;
  // Nothing of a set is removed off the backup folder's own file system.
  const std::optional<OneFileSystemRemoval::Place> place = OneFileSystemRemoval::placeOf(folder.get(), "");
  if (!place) return;
  OneFileSystemRemoval removal(place->device);
  const QStringList marks = QDir(path).entryList({QStringLiteral(".*") + kMarkSuffix},
                                                 QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& markName : marks) {
    const QString name = markName.mid(1, markName.size() - 1 - kMarkSuffix.size());
    if (!isSetName(name)) continue;
    const QByteArray mark = encoded(markName);
    const OuterMark outer = readOuterMark(folder.get(), mark.constData());
    if (outer.token.isEmpty()) continue;
    const QString setPath = path + QLatin1Char('/') + name;
    // Everything from here on goes through the folder opened: it cannot be
    // swapped for a link or another folder between the checks and the removal.
    // A set stopped before it got its name: its folder, named by the token.
    const QByteArray staging = encoded(stagingName(name, outer.token));
    struct stat st {};
    if (::fstatat(folder.get(), staging.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISDIR(st.st_mode)) continue;
      if (!removal.remove(folder.get(), staging.constData())) {
        tellKept(folder.get(), mark, outer, setPath, removal, notes);
        continue;
      }
    }
    const QByteArray setName = encoded(name);
    if (::fstatat(folder.get(), setName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      // Nothing of the set is there: the run was stopped before it got its
      // name, or its removal before the mark went.
      if (errno == ENOENT) ::unlinkat(folder.get(), mark.constData(), 0);
      continue;
    }
    const FileDescriptor set(
        ::openat(folder.get(), setName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!set.valid() || readMarkAt(set.get(), kInnerMark) != outer.token + '\n') continue;
    const bool finished =
        ::fstatat(set.get(), encoded(BackupManifest::fileName()).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!finished) {
      // The mark inside goes last, so a removal that stopped half-way is
      // tried again next time; one that cannot go whole (something mounted
      // inside it) keeps both marks.
      if (!removal.empty(set.get(), kInnerMark)) {
        tellKept(folder.get(), mark, outer, setPath, removal, notes);
        continue;
      }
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
