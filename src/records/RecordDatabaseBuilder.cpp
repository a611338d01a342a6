// Making and extending the record database of a bill type.
#include "RecordDatabaseBuilder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "RecordStore.h"
#include "RecordToStore.h"
#include "billmodel/BlockNumber.h"
#include "common/BackupManifest.h"
#include "common/BackupSetName.h"
#include "common/DbFiles.h"
#include "platform/DaoError.h"
#include "platform/DaoLiveFileLocks.h"
#include "platform/DaoTypes.h"
#include "platform/SystemErrorText.h"

namespace mh {

namespace {

// Adds the missing block columns 1..n in block order; returns how many.
int addMissingColumns(dao::Database& db, const QVector<StatisticRole>& roles) {
  QStringList existing;
  for (const dao::ColumnInfo& c : db.columns(QStringLiteral("pj_rec"))) existing << c.name;
  int added = 0;
  for (int i = 0; i < roles.size(); ++i) {
    const QString name = RecordStore::columnName(storedNumberOf(i));
    if (existing.contains(name)) continue;
    db.execute(QStringLiteral("ALTER TABLE pj_rec ADD COLUMN ") + dao::quoteIdentifier(name) + ' ' +
               dao::columnDefinition(ColumnTypeOfRole(roles[i])));
    ++added;
  }
  return added;
}

qint64 storeInto(dao::Database& db, const RecordDatabaseBuild& build) {
  return build.storeRecord ? build.storeRecord->storeInto(db) : 0;
}

// A set the rebuild made and gives up: its copy goes, and the folder with it
// unless something else was left there (a safety copy the failure names).
void discardSet(const QString& set, const QString& copy) {
  if (!copy.isEmpty()) QFile::remove(set + copy);
  RemoveBackupSetMarks(set);
  QDir().rmdir(set);
}

// The rebuilt file at scratch made ready to be renamed over target: its
// bytes on the disk and target's permissions on it.
bool prepareToReplace(const QString& scratch, const QString& target, QString* reason) {
  struct stat st {};
  if (::stat(QFile::encodeName(target).constData(), &st) == 0)
    ::chmod(QFile::encodeName(scratch).constData(), st.st_mode & 0777);
  const int fd = ::open(QFile::encodeName(scratch).constData(), O_RDONLY | O_CLOEXEC);
  const bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (!synced) *reason = SystemErrorText(errno);
  if (fd >= 0) ::close(fd);
  return synced;
}

}  // namespace

QString ColumnTypeOfRole(StatisticRole role) {
  switch (role) {
    case StatisticRole::Date: return QStringLiteral("DATE");
    case StatisticRole::Amount: return QStringLiteral("DOUBLE");
    case StatisticRole::None: break;
  }
  return QStringLiteral("TEXT(250)");
}

QString CheckRecordDatabaseTemplate(const QString& path) {
  const QString named = QDir::toNativeSeparators(path);
  if (!QFileInfo(path).isFile()) return QStringLiteral("缺少记录数据库模板文件") + named + QStringLiteral("，无法建立记录数据库");
  try {
    auto db = OpenDataFile(path);
    QStringList columns;
    for (const dao::ColumnInfo& c : db->columns(QStringLiteral("pj_rec"))) columns << c.name;
    const bool sound = columns == QStringList{QStringLiteral("ID"), QStringLiteral("保留文本")} &&
                       db->tableExists(QStringLiteral("photo")) && db->tableExists(QStringLiteral("rpt")) &&
                       db->tableExists(QStringLiteral("tj")) && db->integrityCheck().isEmpty();
    db->close();
    if (sound) return QString();
  } catch (const dao::Error&) {
  }
  return QStringLiteral("记录数据库模板文件") + named + QStringLiteral("已损坏，无法建立记录数据库");
}

RecordDatabaseBuildResult BuildRecordDatabase(const RecordDatabaseBuild& build) {
  RecordDatabaseBuildResult result;
  if (build.mode == RecordDatabaseMode::Supplement) {
    try {
      auto db = OpenDataFile(build.targetPath);
      {
        // Exclusive from the start: the commit cannot wait for a reader
        // once the caller's own step has gone through.
        dao::Transaction transaction = db->transaction(dao::TransactionLock::Exclusive);
        result.addedColumns = addMissingColumns(*db, build.roles);
        result.recordId = storeInto(*db, build);
        if (build.beforePlacing) {
          result.error = build.beforePlacing();
          if (!result.error.isEmpty()) return result;
        }
        transaction.commit();
      }
      db->close();
      result.ok = true;
    } catch (const dao::Error& e) {
      result.error = e.description();
    }
    return result;
  }

  // Another program working on the file would go on writing into the one
  // replaced: its work would be in neither the rebuilt file nor the kept
  // copy. The file is locked against every other program before anything is
  // made, and stays locked until the rebuilt file has taken its place, so
  // nothing is committed into it after its copy is taken; a program that
  // holds it refuses the rebuild.
  const bool replacing = QFileInfo::exists(build.targetPath);
  dao::LiveFileLocks locked;
  if (replacing) {
    // Opening rolls back what an interrupted writer left in a journal, which
    // cannot be done under the lock.
    try {
      OpenDataFile(build.targetPath)->close();
    } catch (const dao::Error& e) {
      if (e.kind() == dao::ErrorKind::InUse) {
        result.error = dao::DatabaseInUseText(build.targetPath);
        return result;
      }
      // Not readable as it is: its copy below says why.
    }
    if (!locked.lock({build.targetPath}).isEmpty()) {
      result.error = dao::DatabaseInUseText(build.targetPath);
      return result;
    }
  }
  result.error = CheckRecordDatabaseTemplate(build.templatePath);
  if (!result.error.isEmpty()) return result;
  // A run stopped before the end leaves the scratch file; the next start removes it.
  const QString scratch = RebuildScratchPath(build.targetPath);
  QFile::remove(scratch);
  QString set;
  QString copyName;
  const auto fail = [&](const QString& why) {
    QFile::remove(scratch);
    if (!set.isEmpty()) discardSet(set, copyName);
    result.error = why;
    result.backupCopy.clear();
    return result;
  };
  if (!QFile::copy(build.templatePath, scratch))
    return fail(QStringLiteral("无法复制记录数据库模板到") + QDir::toNativeSeparators(scratch));
  QFile::setPermissions(scratch, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  try {
    auto db = OpenDataFile(scratch);
    {
      dao::Transaction transaction = db->transaction();
      result.addedColumns = addMissingColumns(*db, build.roles);
      db->execute(QStringLiteral("ALTER TABLE pj_rec DROP COLUMN [保留文本]"));
      result.recordId = storeInto(*db, build);
      transaction.commit();
    }
    db->close();
  } catch (const dao::Error& e) {
    return fail(e.description());
  }

  if (replacing) {
    // The old records go away with the rebuild: they are kept first as a
    // backup set of their own, with its list, so "软件恢复" puts them back.
    QString reason;
    if (!build.backupFolder.isEmpty()) {
      QDir().mkpath(QFileInfo(QDir::cleanPath(build.backupFolder)).absolutePath());
      set = CreateBackupSetFolder(build.backupFolder, &reason);
    }
    if (set.isEmpty())
      return fail((reason.isEmpty() ? QStringLiteral("无法建立备份目录") + QDir::toNativeSeparators(build.backupFolder)
                                    : reason) +
                  QStringLiteral("，原有记录数据库未做任何修改"));
    QByteArray digest;
    const QString failure = CopyLockedDataFileAt(build.targetPath, set, &digest);
    if (!failure.isEmpty()) {
      if (failure == dao::DatabaseInUseText(build.targetPath)) return fail(failure);
      return fail(QStringLiteral("原有记录数据库未能备份到") + QDir::toNativeSeparators(set) + QStringLiteral("（") +
                  failure + QStringLiteral("），未做任何修改"));
    }
    copyName = QFileInfo(build.targetPath).fileName() + QStringLiteral(".bak");
    BackupManifest manifest;
    if (!manifest.add(set, copyName, digest) || !SyncFolderEntries(set) || !manifest.write(set))
      return fail(QStringLiteral("原有记录数据库未能备份到") + QDir::toNativeSeparators(set) +
                  QStringLiteral("，未做任何修改"));
    result.backupCopy = set + copyName;
  }
  // The rebuilt file is made ready beside the target (on the disk, with the
  // target's permissions) so that the one rename left can hardly fail once
  // the caller's own step has gone through.
  QString reason;
  if (!prepareToReplace(scratch, build.targetPath, &reason))
    return fail(QStringLiteral("无法写入记录数据库") + QDir::toNativeSeparators(build.targetPath) +
                QStringLiteral("：") + reason);
  if (build.beforePlacing) {
    const QString why = build.beforePlacing();
    if (!why.isEmpty()) return fail(why);
  }
  // The rebuilt file goes in by one rename: the old one stays whole until then.
  if (::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(build.targetPath).constData()) != 0) {
    const int error = errno;
    return fail(QStringLiteral("无法写入记录数据库") + QDir::toNativeSeparators(build.targetPath) +
                QStringLiteral("：") + SystemErrorText(error));
  }
  SyncFolderEntries(QFileInfo(build.targetPath).absolutePath());
  result.error.clear();
  result.ok = true;
  return result;
}

}  // namespace mh
