// The file-level side of the database files: closing every open database object, compacting one data file through the
// backup folder, the default backup folder, and naming a table of another database file in SQL.
#include "common/DbFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <future>

#include "common/BackupSetName.h"
#include "common/FileDigest.h"
#include "common/IniSettings.h"
#include "platform/DaoError.h"
#include "platform/DaoFollowingIntegrityCheck.h"
#include "platform/DaoRegistry.h"
#include "platform/FileDescriptor.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The user reads these: a full disk is named as such, whatever the locale.
QString systemReason() { return SystemErrorText(errno); }

bool saysDiskFull(const QString& reason) { return reason.contains(DiskFullText()); }

// Copies source to target so that target is either untouched or the complete
// copy: the bytes go to temporary beside target, reach the disk, and only then
// are renamed over target. The temporary never survives a failure.
enum class Sync {
  Now,     // the copy and its name are on the disk when the call returns
  Started  // the disk writes are under way; the caller syncs the file later
};

bool replaceFileDurably(const QString& source, const QString& target, const QString& temporary, QString* reason,
                        Sync sync = Sync::Now) {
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
  // The kernel copies; the loop below takes over where it cannot. When the
  // caller syncs later, the disk starts writing each piece at once.
  off_t written = 0;
  const auto startWriting = [fd = out.get()](off_t from, off_t bytes) {
    ::sync_file_range(fd, from, bytes, SYNC_FILE_RANGE_WRITE);
  };
  if (!CopyInKernel(in.get(), out.get(), &written,
                    sync == Sync::Started ? std::function<void(off_t, off_t)>(startWriting) : nullptr))
    return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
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
  if (sync == Sync::Now && ::fsync(out.get()) != 0)
    return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
  // What the loop above left to write goes to the disk now, while the
  // caller checks the copy, so the later fsync finds little left to do.
  if (sync == Sync::Started) ::sync_file_range(out.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  if (!out.close()) return fail(QStringLiteral("写入“%1”失败：").arg(native(temporary)));
  if (::rename(tmp.constData(), dst.constData()) != 0) {
    const QString why = systemReason();
    ::unlink(tmp.constData());
    *reason = QStringLiteral("无法替换“%1”：%2").arg(native(target), why);
    return false;
  }
  if (sync != Sync::Now) return true;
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
  if (!file.remove()) throw dao::Error(QStringLiteral("无法删除“%1”：%2").arg(native(path), systemReason()));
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

std::shared_ptr<dao::Database> OpenDataFile(const QString& path, int openingWaitMs) {
  return dao::Database::open(path, dao::Database::OpenMode::Existing, openingWaitMs);
}

bool CopyInKernel(int in, int out, off_t* written, const std::function<void(off_t from, off_t bytes)>& copiedPiece,
                  size_t pieceBytes) {
  for (;;) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, pieceBytes, 0);
    if (n > 0) {
      const off_t from = *written;
      *written += n;
      if (copiedPiece) copiedPiece(from, n);
      continue;
    }
    if (n == 0) return true;
    if (errno == EINTR) continue;
    return errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
  }
}

void CloseAllDatabases() { dao::closeAll(); }

bool ReplaceFileSafely(const QString& source, const QString& target, QString* reason) {
  QString ignored;
  return replaceFileDurably(source, target, target + QStringLiteral(".mhtmp"), reason ? reason : &ignored);
}

namespace {

// Writes the file's bytes to the disk.
bool syncFile(const QString& path) {
  FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

bool isHeldElsewhere(const dao::Error& e) { return e.kind() == dao::ErrorKind::InUse; }

// What one compaction came to: "" or the failure text, and whether the
// caller is to forget the backup folder.
struct Compaction {
  QString failure;
  bool dropFolder = false;
};

Compaction compactThrough(const QString& dataPath, const QString& folder, bool keepCopy,
                          QByteArray* digest = nullptr) {
  const QString fileName = QFileInfo(dataPath).fileName();
  const QString safetyCopy = folder + fileName + QStringLiteral(".bkf");
  const QString compacted = folder + fileName + QStringLiteral(".bak");
  QString reason;
  if (!QFileInfo(dataPath).isFile()) return {native(dataPath) + QStringLiteral("_意外中止")};

  // A sound file without free pages is compact already: its compacted copy
  // is the file itself, and nothing in data/ is touched. Only a file with
  // free pages or one that needs repair goes the long way below, with its
  // safety copy.
  try {
    bool compact = false;
    {
      // Opening also rolls back what an interrupted writer left in a
      // journal, so the bytes copied below are a consistent file.
      auto db = dao::Database::open(dataPath);
      compact = db->scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong() == 0;
      db->close();
    }
    if (compact) {
      removeIfPresent(compacted);
      // A read transaction on the data file while its bytes are copied: no
      // other program can commit into the file half-way through the copy,
      // so the bytes the check and the digest read under it are exactly the
      // bytes copied. The check and the digest run beside the copy, each on
      // a thread of its own, all three reading the same pages from memory,
      // so each file is read from the disk only once. The full check, not
      // quick_check: the restore refuses a file that fails the full one (it
      // checks its own copy again), so a file passing less could make a set
      // that looks whole and cannot be put back, and an index that
      // disagrees with its table is exactly what the repair below mends.
      // The digest the set lists is of the bytes copied; the restore
      // compares it with its copy, so a copy that went wrong is refused.
      auto reader = dao::Database::open(dataPath);
      reader->execute(QStringLiteral("BEGIN"));
      reader->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
      // The check reads the file in long pieces rather than a page at a
      // time; the file is whole already and cannot change under the lock.
      const qint64 size = QFileInfo(dataPath).size();
      dao::FollowingIntegrityCheck check(dataPath, size);
      check.written(size);
      check.writeEnded(true);
      std::future<QByteArray> sha;
      if (digest) sha = std::async(std::launch::async, [&dataPath] { return FileSha256(dataPath); });
      const bool copied =
          replaceFileDurably(dataPath, compacted, compacted + QStringLiteral(".part"), &reason, Sync::Started);
      const QByteArray fileDigest = sha.valid() ? sha.get() : QByteArray();
      const QString finding = check.finding();
      reader->close();
      if (!copied && saysDiskFull(reason)) return {native(dataPath) + QStringLiteral("_未备份完成：") + reason};
      if (copied && finding.isEmpty() && (!keepCopy || syncFile(compacted)) && (!digest || !fileDigest.isEmpty())) {
        if (digest) *digest = fileDigest;
        if (!keepCopy) removeIfPresent(compacted);
        return {};
      }
      QFile::remove(compacted);
    }
  } catch (const dao::Error& e) {
    QFile::remove(compacted);
    // Held by another program: in use, not damaged, and not to be copied
    // half-way through that program's write.
    if (isHeldElsewhere(e)) return {e.description()};
    // Not readable as it is: the repair below decides.
  }

  if (!replaceFileDurably(dataPath, safetyCopy, safetyCopy + QStringLiteral(".part"), &reason))
    return {native(dataPath) + QStringLiteral("_意外中止") +
            (saysDiskFull(reason) ? QStringLiteral("：") + reason : QString())};

  try {
    removeIfPresent(compacted);
    repairDataFile(dataPath);
    // From the compaction until the compacted copy has replaced the data
    // file no other program may commit into it: its change would be in the
    // old file only and vanish with it. The write lock (a reserved lock)
    // keeps every other writer out while still letting the compaction read.
    auto writeLock = dao::Database::open(dataPath);
    writeLock->execute(QStringLiteral("BEGIN IMMEDIATE"));
    compactInto(dataPath, compacted);
    if (!QFileInfo(compacted).isFile() || (keepCopy && !syncFile(compacted)))
      return {native(dataPath) + QStringLiteral("_未整理完成，原件备份于") + native(folder), true};
    const QString temporary = dataPath + QStringLiteral(".mhtmp");
    if (!replaceFileDurably(compacted, dataPath, temporary, &reason)) {
      return {keepCopy ? native(dataPath) + QStringLiteral("_未备份完成，原件备份于") + native(folder) +
                             (saysDiskFull(reason) ? QStringLiteral("：") + reason : QString())
                       : reason + QStringLiteral("，原件备份于") + native(folder),
              true};
    }
    writeLock->close();
    if (digest) {
      QString why;
      *digest = FileSha256(keepCopy ? compacted : dataPath, &why);
      if (digest->isEmpty()) return {why, true};
    }
    if (!keepCopy) removeIfPresent(compacted);
    removeIfPresent(safetyCopy);
  } catch (const dao::Error& e) {
    return {e.description(), true};
  }
  return {};
}

}  // namespace

QString CompactDataFile(const QString& fileName, QString& backupFolder, bool keepCopy) {
  const QString folder = withTrailingSeparator(backupFolder);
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
    backupFolder.clear();
    return e.description();
  }
  const QString dataPath = mh::paths::inProgramFolder(QStringLiteral("data/") + fileName);
  closeConnectionsTo(dataPath);
  const Compaction result = compactThrough(dataPath, folder, keepCopy);
  if (result.dropFolder) backupFolder.clear();
  return result.failure;
}

QString BackUpDataFile(const QString& fileName, const QString& setFolder, QByteArray* digest) {
  return BackUpDataFileAt(mh::paths::inProgramFolder(QStringLiteral("data/") + fileName), setFolder, digest);
}

QString BackUpDataFileAt(const QString& dataPath, const QString& setFolder, QByteArray* digest) {
  const QString folder = withTrailingSeparator(setFolder);
  if (!QFileInfo(folder).isDir())
    return QStringLiteral("备份目录“%1”不是文件夹").arg(native(folder));
  return compactThrough(dataPath, folder, true, digest).failure;
}

QString CopyLockedDataFileAt(const QString& dataPath, const QString& setFolder, QByteArray* digest) {
  const QString folder = withTrailingSeparator(setFolder);
  if (!QFileInfo(folder).isDir()) return QStringLiteral("备份目录“%1”不是文件夹").arg(native(folder));
  // A journal an interrupted writer left holds what its half-written pages
  // were: the bytes as they are would be no consistent file. Opening the
  // file rolls it back; that cannot happen under the lock.
  QFile journal(dataPath + QStringLiteral("-journal"));
  if (journal.open(QIODevice::ReadOnly) && journal.size() > 0) {
    char first = 0;
    if (journal.getChar(&first) && first != 0) return dao::DatabaseInUseText(dataPath);
  }
  journal.close();
  const QString copy = folder + QFileInfo(dataPath).fileName() + QStringLiteral(".bak");
  QString reason;
  if (!replaceFileDurably(dataPath, copy, copy + QStringLiteral(".part"), &reason)) return reason;
  // The copy is checked, and mended where the engine can (an index that
  // disagrees with its table), never the live file.
  try {
    repairDataFile(copy);
  } catch (const dao::Error& e) {
    QFile::remove(copy);
    return e.description();
  }
  QString why;
  if (!syncFile(copy) || (digest && (*digest = FileSha256(copy, &why)).isEmpty())) {
    QFile::remove(copy);
    return why.isEmpty() ? QStringLiteral("写入“%1”失败").arg(native(copy)) : why;
  }
  return {};
}

QString RebuildScratchPath(const QString& target) { return target + QStringLiteral(".new"); }

namespace {

const QString kJournalSuffix = QStringLiteral("-journal");

// A rollback journal the engine left beside a database file of data/ once
// nothing needs it: the database is opened and read, which rolls back what a
// journal still holds of a transaction that never committed; then, under
// the write lock, so that no other program is writing the file and the
// journal belongs to nobody, what is left of it goes. A file another program
// is writing, or one that cannot be rolled back, keeps its journal.
void removeStaleJournal(const QString& database) {
  const QString journal = database + kJournalSuffix;
  try {
    auto db = dao::Database::open(database);
    db->setBusyWaitMs(0);
    db->execute(QStringLiteral("BEGIN IMMEDIATE"));
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (QFileInfo::exists(journal)) QFile::remove(journal);
    db->execute(QStringLiteral("ROLLBACK"));
    db->close();
  } catch (const dao::Error&) {
    // Held, or not consistent yet: left for a later start.
  }
}

// A super-journal ("-mj" and nine hexadecimal digits) names the journals of
// one transaction over several files. Once none of them is left it is of no
// use to anyone: the transaction committed, or every file was rolled back.
bool isSuperJournalName(const QString& name) {
  const int dash = name.lastIndexOf(QLatin1String("-mj"));
  if (dash <= 0 || name.size() - dash - 3 != 9) return false;
  for (int i = dash + 3; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    if (c > 0x7f || !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void removeSpentSuperJournal(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  constexpr qint64 kMaxBytes = 1 << 20;
  if (file.size() > kMaxBytes) return;
  const QByteArray names = file.readAll();
  file.close();
  for (const QByteArray& journal : names.split('\0'))
    if (!journal.isEmpty() && QFileInfo::exists(QFile::decodeName(journal))) return;
  QFile::remove(path);
}

}  // namespace

QStringList RemoveUnfinishedWrites() {
  QDir data(mh::paths::inProgramFolder(QStringLiteral("data")));
  const QStringList leftovers = data.entryList({QStringLiteral("*.mhtmp"), RebuildScratchPath(QStringLiteral("data_*.dat"))},
                                               QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& name : leftovers) {
    QFile::remove(data.filePath(name));
    QFile::remove(data.filePath(name + kJournalSuffix));
  }

  // What the engine keeps beside a file during a write, left by a program
  // that was stopped half-way (a template package import, say): the
  // journals first, so that every file is consistent again, then the
  // super-journals that no journal needs any more.
  for (const QString& name : data.entryList({QLatin1Char('*') + kJournalSuffix}, QDir::Files | QDir::Hidden, QDir::Name)) {
    const QString database = data.filePath(name.chopped(kJournalSuffix.size()));
    if (QFileInfo(database).isFile()) removeStaleJournal(database);
  }
  for (const QString& name : data.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    if (isSuperJournalName(name)) removeSpentSuperJournal(data.filePath(name));

  // Backup sets of this program folder that a stopped backup left unfinished.
  QStringList notes;
  RemoveUnfinishedBackupSets(DefaultBackupFolder(), &notes);
  if (ChosenBackupFolder() != DefaultBackupFolder()) RemoveUnfinishedBackupSets(ChosenBackupFolder(), &notes);
  return notes;
}

QString DiskFullText() { return SystemErrorText(ENOSPC); }

bool SyncFolderEntries(const QString& folder) {
  FileDescriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

QString DefaultBackupFolder() { return QDir::homePath() + QStringLiteral("/TADU backup/"); }

QString ChosenBackupFolder() {
  const QString chosen = ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"));
  const QString trimmed = chosen.trimmed();
  return !trimmed.isEmpty() && QFileInfo(trimmed).isDir() ? chosen : DefaultBackupFolder();
}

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
