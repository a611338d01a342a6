#include "common/DbFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <thread>

#include "common/Globals.h"
#include "platform/DaoBlob.h"
#include "platform/DaoRegistry.h"
#include "platform/PathRules.h"

namespace mh {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Copies source to target so that target is either untouched or the complete
// copy: the bytes go to temporary beside target, reach the disk, and only then
// are renamed over target. The temporary never survives a failure.
bool replaceFileDurably(const QString& source, const QString& target, const QString& temporary, QString* reason,
                        bool syncNow = true) {
  const QByteArray src = QFile::encodeName(source);
  const QByteArray tmp = QFile::encodeName(temporary);
  const QByteArray dst = QFile::encodeName(target);
  FileDescriptor in(::open(src.constData(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    *reason = QStringLiteral("无法读取“%1”：%2").arg(native(source), systemReason());
    return false;
  }
  // A replaced file keeps its own permissions (data files are for their
  // owner only); a new one takes the source's.
  struct stat st {};
  mode_t mode = 0600;
  if (::stat(dst.constData(), &st) == 0 || ::fstat(in.get(), &st) == 0) mode = st.st_mode & 0777;
  ::unlink(tmp.constData());  // a leftover of an interrupted run
  FileDescriptor out(::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (out.get() < 0) {
    *reason = QStringLiteral("无法写入“%1”：%2").arg(native(temporary), systemReason());
    return false;
  }
  auto fail = [&](const QString& what) {
    *reason = what + systemReason();
    out.close();
    ::unlink(tmp.constData());
    return false;
  };
  // The kernel copies without the bytes passing through this process (and
  // shares blocks where the file system can); the loop below takes over
  // where it cannot.
  for (;;) {
    const ssize_t n = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, 64 << 20, 0);
    if (n > 0) continue;
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
      return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
    break;
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(QStringLiteral("读取“%1”失败：").arg(native(source)));
    }
    if (n == 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out.get(), buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
      }
      done += w;
    }
  }
  if (syncNow && ::fsync(out.get()) != 0) return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
  if (!out.close()) return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
  if (::rename(tmp.constData(), dst.constData()) != 0) {
    const QString why = systemReason();
    ::unlink(tmp.constData());
    *reason = QStringLiteral("无法替换“%1”：%2").arg(native(target), why);
    return false;
  }
  if (!syncNow) return true;
  // The rename itself reaches the disk with the folder.
  FileDescriptor folder(::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
  return true;
}

QString withTrailingSeparator(QString folder) {
  folder = mh::paths::normalizeSeparators(folder);
  if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
  return folder;
}

QString canonical(const QString& path) {
  const QFileInfo info(path);
  const QString c = info.canonicalFilePath();
  return c.isEmpty() ? info.absoluteFilePath() : c;
}

// A connection of this program still on the file would keep writing into the
// replaced copy, so they are closed before the file is swapped.
void closeConnectionsTo(const QString& path) {
  const QString wanted = canonical(path);
  for (const QString& open : dao::openFiles())
    if (canonical(open) == wanted) {
      dao::closeAll();
      return;
    }
}

void removeIfPresent(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  QFile file(path);
  if (!file.remove()) throw dao::Error(QStringLiteral("无法删除“%1”：%2").arg(native(path), file.errorString()));
}

// The engine's repair: a file whose indexes disagree with their tables is
// mended by rebuilding them; a file still damaged after that is refused, so
// that no damaged copy replaces anything.
void repairDataFile(const QString& path) {
  auto db = dao::Database::open(path);
  QString finding = db->integrityCheck();
  if (!finding.isEmpty()) {
    db->execute(QStringLiteral("REINDEX"));
    finding = db->integrityCheck();
  }
  db->close();
  if (!finding.isEmpty())
    throw dao::Error(QStringLiteral("数据文件“%1”已损坏，无法修复：%2").arg(native(path), finding));
}

void compactInto(const QString& dataPath, const QString& compactPath) {
  auto db = dao::Database::open(dataPath);
  db->vacuumInto(compactPath);
  db->close();
  // The engine makes the copy readable by everyone; it gets the data file's
  // own permissions instead.
  struct stat st {};
  if (::stat(QFile::encodeName(dataPath).constData(), &st) == 0)
    ::chmod(QFile::encodeName(compactPath).constData(), st.st_mode & 0777);
  auto copy = dao::Database::open(compactPath);
  const QString finding = copy->integrityCheck();
  copy->close();
  if (!finding.isEmpty()) throw dao::Error(QStringLiteral("整理后的文件有误：") + finding);
}

}  // namespace

std::shared_ptr<dao::Database> OpenDataFile(const QString& path) { return dao::Database::open(path); }

void FileToBlobField(QFile& file, dao::Database& db, const QString& table, const QString& column, qint64 rowId) {
  dao::writeBlobFromDevice(db, table, column, rowId, file);
}

void BlobFieldToFile(dao::Database& db, const QString& table, const QString& column, qint64 rowId, QFile& file) {
  dao::readBlobToDevice(db, table, column, rowId, file);
}

void CloseAllDatabases() { dao::closeAll(); }

bool ReplaceFileSafely(const QString& source, const QString& target, QString* reason) {
  QString ignored;
  return replaceFileDurably(source, target, target + QStringLiteral(".mhtmp"), reason ? reason : &ignored);
}

QString CompactDataFile(const QString& fileName, bool keepCopy) {
  const QString dataPath = mh::paths::inProgramFolder(QStringLiteral("data/") + fileName);
  const QString folder = withTrailingSeparator(gBackupFolder);
  const QString safetyCopy = folder + fileName + QStringLiteral(".bkf");
  const QString compacted = folder + fileName + QStringLiteral(".bak");
  try {
    if (folder.isEmpty()) throw dao::Error(QStringLiteral("没有指定备份目录"));
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir()) {
      if (folderInfo.exists())
        throw dao::Error(QStringLiteral("备份目录“%1”不是文件夹").arg(native(folder)));
      // One level only: a missing parent is the user's mistake, not ours to build.
      const QByteArray f = QFile::encodeName(QDir::cleanPath(folder));
      if (::mkdir(f.constData(), 0700) != 0)
        throw dao::Error(QStringLiteral("无法创建备份目录“%1”：%2").arg(native(folder), systemReason()));
    }
  } catch (const dao::Error& e) {
    gBackupFolder.clear();
    return e.description();
  }

  closeConnectionsTo(dataPath);
  QString reason;
  if (!QFileInfo(dataPath).isFile()) return native(dataPath) + QStringLiteral("_意外中止");

  // A sound file without free pages is compact already: its compacted copy
  // is the file itself, taken while the engine checks it on another thread,
  // and nothing in data/ is touched. Only a file with free pages or one that
  // needs repair goes the long way below, with its safety copy.
  try {
    bool compact = false;
    {
      auto db = dao::Database::open(dataPath);
      compact = db->scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() == 0;
      db->close();
    }
    if (compact) {
      removeIfPresent(compacted);
      QString finding;
      QString checkFailure;
      std::thread check([&] {
        try {
          auto db = dao::Database::open(dataPath);
          finding = db->integrityCheck();
          db->close();
        } catch (const dao::Error& e) {
          checkFailure = e.description();
        }
      });
      // The copy in the backup folder reaches the disk with the rest of the
      // set (SyncFolderToDisk), not file by file.
      const bool copied =
          replaceFileDurably(dataPath, compacted, compacted + QStringLiteral(".part"), &reason, false);
      check.join();
      if (copied && finding.isEmpty() && checkFailure.isEmpty()) {
        if (!keepCopy) removeIfPresent(compacted);
        return QString();
      }
      QFile::remove(compacted);
    }
  } catch (const dao::Error&) {
    // Not readable as it is: the repair below decides.
  }

  if (!replaceFileDurably(dataPath, safetyCopy, safetyCopy + QStringLiteral(".part"), &reason))
    return native(dataPath) + QStringLiteral("_意外中止");

  try {
    removeIfPresent(compacted);
    repairDataFile(dataPath);
    compactInto(dataPath, compacted);
    if (!QFileInfo(compacted).isFile()) {
      const QString result = native(dataPath) + QStringLiteral("_未整理完成，原件备份于") + native(folder);
      gBackupFolder.clear();
      return result;
    }
    const QString temporary = dataPath + QStringLiteral(".mhtmp");
    if (!replaceFileDurably(compacted, dataPath, temporary, &reason)) {
      const QString result = keepCopy ? native(dataPath) + QStringLiteral("_未备份完成，原件备份于") + native(folder)
                                      : reason + QStringLiteral("，原件备份于") + native(folder);
      gBackupFolder.clear();
      return result;
    }
    if (!keepCopy) removeIfPresent(compacted);
    removeIfPresent(safetyCopy);
  } catch (const dao::Error& e) {
    gBackupFolder.clear();
    return e.description();
  }
  return QString();
}

bool SyncFolderToDisk(const QString& folder) {
  FileDescriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::syncfs(fd.get()) == 0;
}

QString DefaultBackupFolder() { return QDir::homePath() + QStringLiteral("/TADU backup/"); }

QString CrossFileTable(dao::Database& db, const QString& filePath, const QString& table) {
  QString alias = db.attachedAlias(filePath);
  if (alias.isEmpty()) {
    QStringList used;
    for (dao::Recordset rs = db.query(QStringLiteral("SELECT name FROM pragma_database_list")); !rs.eof();
         rs.moveNext())
      used << rs.text(0).toLower();
    int n = 1;
    while (used.contains(QStringLiteral("file%1").arg(n))) ++n;
    alias = QStringLiteral("file%1").arg(n);
    db.attach(filePath, alias);
  }
  return dao::quoteIdentifier(alias) + '.' + dao::quoteIdentifier(table);
}

}  // namespace mh
