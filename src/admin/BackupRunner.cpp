// One backup set: a compacted copy of every data file of data/ and copies of billsort.ini, billcan.txt and Set.ini,
// written into the folder the caller asks for.
#include "BackupRunner.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "common/BackupManifest.h"
#include "common/BackupSetName.h"
#include "DataFileBackups.h"
#include "common/DbFiles.h"
#include "platform/PathRules.h"

namespace mh::admin {
namespace {

struct SettingsCopy {
  const char* source;
  const char* copy;
  const char* failure;
  // Set.ini is made by the first setting written: a folder without one has
  // nothing to back up, which is no failure. The other two are delivered.
  bool mayBeMissing;
};

const SettingsCopy kSettingsCopies[] = {
    {"billsort.ini", "mhpy_billsort.ini.bak", "billsort.ini_未备份完成", false},
    {"billcan.txt", "mhpy_billcan.txt.bak", "billcan.txt_未备份完成", false},
    {"Set.ini", "mhpy_set.ini.bak", "set.ini_未备份完成", true},
};

// What the database engine keeps beside a file it works on: a journal, a
// write-ahead log and its index, a super-journal ("-mj" and a number).
bool isEngineCompanion(const QString& lower) {
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    if (lower.endsWith(QLatin1String(suffix))) return true;
  const int dash = lower.lastIndexOf(QLatin1String("-mj"));
  return dash > 0 && lower.lastIndexOf(QLatin1Char('.')) < dash;
}

bool isDataFileName(const QString& name) {
  const QString lower = name.toLower();
  if (isEngineCompanion(lower)) return false;
  if (lower.endsWith(QLatin1String(".dat"))) return true;
  const int dot = lower.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 && lower.mid(dot + 1).startsWith(QLatin1String("pr"));
}

QString withSlash(QString folder) {
  folder = paths::normalizeSeparators(folder);
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

QStringList BackupRunner::listDataFiles() {
  const QDir data(paths::inProgramFolder(QStringLiteral("data")));
  QStringList names;
  for (const QString& name : data.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
    if (isDataFileName(name)) names << name;
  return names;
}

QString BackupRunner::progressText(int step, int total) {
  return QStringLiteral("备份%1/%2中...").arg(step).arg(total);
}

BackupRunner::Result BackupRunner::run(StepHost& host) {
  Result result;
  const int total = static_cast<int>(dataFiles_.size()) + 3;
  QString reason;
  // What this program folder's stopped backups left in the same place goes
  // first, so the disk space they hold is not lost.
  RemoveUnfinishedBackupSets(QFileInfo(QDir::cleanPath(paths::normalizeSeparators(requestedFolder_))).absolutePath());
  QString folder = CreateBackupSetFolder(requestedFolder_, &reason);
  const bool created = !folder.isEmpty();
  if (!created) {
    // Every step is still tried and fails on its own; the reason is told once.
    folder = withSlash(requestedFolder_);
    ++result.errors;
    result.errorText += reason + QStringLiteral("\r\n");
  }
  result.folder = folder;
  BackupManifest manifest;

  // The data files are copied and checked on worker threads from here on;
  // the steps below wait for each in turn, so the progress still counts
  // file by file. No connection of the program may write into a file while
  // it is copied, nor hold one that is put back.
  CloseAllDatabases();
  std::optional<DataFileBackups> dataFiles;
  if (created) dataFiles.emplace(dataFiles_, folder);

  int step = 0;
  for (const QString& name : dataFiles_) {
    ++step;
    host.showProgress(progressText(step, total));
    const QString outcome = host.runStep([&dataFiles, &name] {
      // No set of its own: nothing goes into a folder that may be another set.
      return dataFiles ? dataFiles->outcome(name)
                       : QDir::toNativeSeparators(paths::inProgramFolder(QStringLiteral("data/") + name)) +
                             QStringLiteral("_意外中止");
    });
    if (outcome.isEmpty() && manifest.add(folder, name + QStringLiteral(".bak"), dataFiles->digest(name))) continue;
    // The set lacks a file of the program folder: its list says so, and the
    // restore refuses the set instead of mixing it with today's file.
    manifest.addNotBackedUp(name + QStringLiteral(".bak"));
    ++result.errors;
    // One failure a line, so the box can be read.
    result.errorText += (outcome.isEmpty() ? name + QStringLiteral("_未备份完成") : outcome) + QStringLiteral("\r\n");
  }

  for (const SettingsCopy& copy : kSettingsCopies) {
    ++step;
    host.showProgress(progressText(step, total));
    const QString source = paths::inProgramFolder(QString::fromUtf8(copy.source));
    const QString target = folder + QString::fromUtf8(copy.copy);
    if (copy.mayBeMissing && !QFileInfo::exists(source)) continue;
    QString reason;
    if (QFileInfo(source).isFile() && QFileInfo(folder).isDir() && ReplaceFileSafely(source, target, &reason) &&
        manifest.add(folder, QString::fromUtf8(copy.copy)))
      continue;
    manifest.addNotBackedUp(QString::fromUtf8(copy.copy));
    ++result.errors;
    result.errorText += QString::fromUtf8(copy.failure);
    if (reason.contains(DiskFullText())) result.errorText += QStringLiteral("：") + DiskFullText();
    result.errorText += QStringLiteral("\r\n");
  }

  // The list goes in last, once the set is on the disk (each file was synced
  // as it was written; here their names): only a run that reached its end
  // leaves one, and it names what the run could not back up.
  if (QFileInfo(folder).isDir() && (!SyncFolderEntries(folder) || !manifest.write(folder))) {
    ++result.errors;
    result.errorText += BackupManifest::fileName() + QStringLiteral("_未备份完成\r\n");
  }
  return result;
}

}  // namespace mh::admin
