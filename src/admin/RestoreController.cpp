// What the restore dialog RestoreDialog does, free of widgets: lists the backup files of a chosen set under readable
// labels, all ticked, and puts the ticked ones back over the program's live files.
#include "RestoreController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/BackupManifest.h"
#include "platform/DaoLiveFileLocks.h"
#include "RestoreJournal.h"
#include "RestoreStaging.h"
#include "RetiredFiles.h"
#include "common/DbFiles.h"
#include "common/ShellFolders.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/SystemErrorText.h"

namespace mh::admin {
namespace {

const QString kMainPrefix = QStringLiteral("墨衡主文件_");
const QString kRecordPrefix = QStringLiteral("已使用票据_");

struct MainFile {
  const char* part;    // the name between "mhpy_" and ".bak"
  const char* label;   // after "墨衡主文件_"
  const char* target;  // under the program folder
};

const MainFile kMainFiles[] = {
    {"bill.pr1", "01.主文件1", "data/mhpy_bill.pr1"},   {"bill.pr2", "02.主文件2", "data/mhpy_bill.pr2"},
    {"billcan.txt", "03.辅助文件", "billcan.txt"},      {"billsort.ini", "04.票据大类", "billsort.ini"},
    {"data.dat", "05.数据源文件", "data/mhpy_data.dat"}, {"set.ini", "06.个人设置文件", "Set.ini"},
};

// A set's files are plain names directly inside its folder: a name holding
// a separator of either kind or ".." would make a target outside data/.
bool isPlainName(const QString& name) {
  return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QLatin1String(".."));
}

bool isDatabaseTarget(const QString& target) {
  const QString lower = target.toLower();
  return lower.startsWith(QLatin1String("data/"));
}

// Names of the list for a message: each shown in part, at most a screenful.
QString namesForMessage(const QStringList& names) {
  constexpr int kShown = 20;
  QStringList shown;
  for (const QString& name : names.mid(0, kShown)) shown << BackupManifest::readablePart(name);
  if (names.size() > kShown) shown << QStringLiteral("……共%1个文件").arg(names.size());
  return shown.join(QStringLiteral("\r\n"));
}

// "" when the set holds every file its list names, else why not: a list
// that cannot be trusted, files the backup could not write, files missing
// from the folder. A set without a whole list is refused file by file when
// staged.
QString setCompleteness(const BackupManifest& manifest, const QString& setFolder) {
  if (!manifest.damage().isEmpty()) return manifest.damage() + QStringLiteral("，无法确认该备份集是否完整");
  QStringList why;
  if (!manifest.notBackedUp().isEmpty())
    why << QStringLiteral("该备份集不完整，备份时以下文件没有备份成功：\r\n") + namesForMessage(manifest.notBackedUp());
  const QStringList missing = manifest.missingFrom(setFolder);
  if (!missing.isEmpty())
    why << QStringLiteral("该备份集不完整，备份清单中的以下文件不在备份目录“%1”中：\r\n")
                   .arg(QDir::toNativeSeparators(setFolder)) +
               namesForMessage(missing);
  return why.join(QStringLiteral("\r\n\r\n"));
}

// Locks the live database files among targets (relative to the program
// folder) against other programs; "" when all are locked or absent, else the
// files another program holds, in the words every command uses for them.
QString lockLiveDatabases(dao::LiveFileLocks& locks, const QStringList& targets) {
  QStringList databases;
  for (const QString& target : targets)
    if (isDatabaseTarget(target)) databases << paths::inProgramFolder(target);
  QStringList held;
  for (const QString& path : locks.lock(databases)) held << dao::DatabaseInUseText(path);
  if (held.isEmpty()) return {};
  locks.release();
  return held.join(QStringLiteral("\r\n"));
}

}  // namespace

QString RestoreController::labelFor(const QString& fileName) {
  if (!fileName.endsWith(QLatin1String(".bak"))) return {};
  if (fileName.startsWith(QLatin1String("data_"))) {
    // "data_" + code + ".dat" + ".bak"; a name too short to hold a code is
    // no record database copy, and the code names the target.
    if (fileName.size() <= 13 || !fileName.endsWith(QLatin1String(".dat.bak")) || !isPlainName(fileName)) return {};
    return kRecordPrefix + fileName.mid(5, fileName.size() - 13);
  }
  if (fileName.startsWith(QLatin1String("mhpy_"))) {
    const QString part = fileName.mid(5, fileName.size() - 9);
    for (const MainFile& main : kMainFiles)
      if (part == QLatin1String(main.part)) return kMainPrefix + QString::fromUtf8(main.label);
    // Any other main file is listed by the kind alone and goes back nowhere.
    return kMainPrefix;
  }
  return {};
}

QString RestoreController::targetFor(const QString& label) {
  if (label.startsWith(kRecordPrefix)) {
    const QString code = label.mid(kRecordPrefix.size());
    return code.isEmpty() || !isPlainName(code) ? QString() : QStringLiteral("data/data_") + code + QStringLiteral(".dat");
  }
  if (label.startsWith(kMainPrefix)) {
    const QString choice = label.mid(kMainPrefix.size(), 2);
    for (const MainFile& main : kMainFiles)
      if (QString::fromUtf8(main.label).startsWith(choice) && !choice.isEmpty()) return QString::fromUtf8(main.target);
  }
  return {};
}

void RestoreController::chooseFolder() {
  const QString folder = BrowseForFolder(QStringLiteral("请选择备份目录"));
  if (!folder.isEmpty()) listFolder(folder);
}

void RestoreController::listFolder(const QString& folder) {
  const QDir dir(folder);
  const QStringList files =
      // Only the set's own files: a link may lead anywhere out of the set.
      dir.entryList({QStringLiteral("*.bak")}, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
  if (files.isEmpty()) {
    dialogs().warn(QStringLiteral("您选择的这个目录中没有待备份的文件\r\n") + QDir::toNativeSeparators(folder));
    return;
  }
  items_.clear();
  for (const QString& name : files) {
    const QString label = labelFor(name);
    if (!label.isEmpty()) items_.append({label, dir.filePath(name), true});
  }
}

bool RestoreController::requireItems() {
  if (!items_.isEmpty()) return true;
  dialogs().warn(QStringLiteral("备份的文件位于哪个目录中，请先选择"));
  return false;
}

bool RestoreController::tickAll() {
  if (!requireItems()) return false;
  for (RestoreItem& item : items_) item.ticked = true;
  return true;
}

bool RestoreController::invertTicks() {
  if (!requireItems()) return false;
  for (RestoreItem& item : items_) item.ticked = !item.ticked;
  return true;
}

bool RestoreController::untickAll() {
  if (!requireItems()) return false;
  for (RestoreItem& item : items_) item.ticked = false;
  return true;
}

int RestoreController::chosenCount() const {
  // An item that goes back nowhere counts as chosen too (and never as
  // restored).
  return int(std::count_if(items_.begin(), items_.end(), [](const RestoreItem& item) { return item.ticked; }));
}

bool RestoreController::readyToRestore() {
  if (!requireItems()) return false;
  if (chosenCount() > 0) return true;
  dialogs().warn(QStringLiteral("至少要选择一个待恢复的文件"));
  return false;
}

bool RestoreController::restore() {
  if (!readyToRestore()) return false;
  const int chosen = chosenCount();

  // Nothing of the program may keep writing into a file being put back.
  CloseAllDatabases();
  struct Chosen {
    const RestoreItem* item;
    QString target;  // relative to the program folder
  };
  QList<Chosen> work;
  for (const RestoreItem& item : items_) {
    if (!item.ticked) continue;
    const QString target = targetFor(item.label);
    if (!target.isEmpty()) work.append({&item, target});
  }
  QStringList refused;
  bool keptTogether = false;  // refused files kept every chosen file out
  QString setRefusal;         // why nothing of the set may go back
  QStringList unverified;
  QStringList restored;
  dao::LiveFileLocks liveLocks;
  if (!work.isEmpty()) {
    const QString setFolder = QFileInfo(work.first().item->backupFile).absolutePath() + QLatin1Char('/');
    const BackupManifest manifest = BackupManifest::read(setFolder);
    QStringList targets;
    for (const Chosen& c : work) targets << c.target;
    // Before anything is copied: the set holds every file its list names,
    // and no other program works on a database file about to be replaced.
    setRefusal = setCompleteness(manifest, setFolder);
    if (setRefusal.isEmpty()) setRefusal = lockLiveDatabases(liveLocks, targets);
    RestoreJournal journal;
    QString reason;
    if (!setRefusal.isEmpty()) {
      // Told below; nothing was staged or placed.
    } else if (!journal.begin(QDir::toNativeSeparators(setFolder), targets, &reason)) {
      refused << reason;
    } else {
      // Every file is copied beside its target and checked, on worker
      // threads, before the first one is put in place.
      std::vector<RestoreStaging::File> files;
      for (const Chosen& c : work)
        files.push_back({c.item->backupFile, paths::inProgramFolder(c.target), isDatabaseTarget(c.target)});
      RestoreStaging staging(std::move(files), manifest);
      QStringList staged;
      for (qsizetype i = 0; i < work.size(); ++i) {
        const Chosen& c = work[i];
        const QString name = QFileInfo(c.item->backupFile).fileName();
        host_->showProgress(QStringLiteral("恢复%1/%2中...").arg(i + 1).arg(work.size()));
        const QString why = host_->runStep([&staging, i] { return staging.outcome(size_t(i)); });
        if (!why.isEmpty()) {
          refused << name + QStringLiteral("：") + why;
          continue;
        }
        if (!manifest.hasDigest(name)) unverified << name;
        staged << c.target;
      }
      // The chosen files belong together (the main database with the record
      // databases of the same moment): one refused file keeps them all out.
      if (!refused.isEmpty()) {
        for (const QString& target : staged) QFile::remove(RestoreJournal::stagedPath(paths::inProgramFolder(target)));
        staged.clear();
        unverified.clear();
        keptTogether = true;
      }
      if (!staged.isEmpty() && !journal.placing(staged, &reason)) {
        for (const QString& target : staged) QFile::remove(RestoreJournal::stagedPath(paths::inProgramFolder(target)));
        refused << reason;
        staged.clear();
      }
      RetiredFiles replaced;
      for (const QString& relative : staged) replaced.hold(paths::inProgramFolder(relative));
      for (const QString& relative : staged) {
        if (betweenPlacements && !restored.isEmpty()) betweenPlacements();
        const QString target = paths::inProgramFolder(relative);
        if (RestoreJournal::placeStaged(target)) {
          restored << relative;
        } else {
          refused << QDir::toNativeSeparators(target) + QStringLiteral("：") +
                         SystemErrorText(errno);
          QFile::remove(RestoreJournal::stagedPath(target));
        }
      }
      SyncFolderEntries(paths::inProgramFolder(QStringLiteral("data")));
      SyncFolderEntries(paths::programFolder());
      journal.finish();
      liveLocks.release();
      host_->runStep([&replaced] {
        replaced.release();
        return QString();
      });
    }
  }
  liveLocks.release();
  host_->showProgress(QString());
  if (!setRefusal.isEmpty())
    dialogs().warn(setRefusal + QStringLiteral("\r\n\r\n所选的文件都没有恢复，现有文件保持不变。"));
  else if (keptTogether)
    dialogs().warn(QStringLiteral("以下文件没有通过核对：\r\n") + refused.join(QStringLiteral("\r\n")) +
                   QStringLiteral("\r\n\r\n所选的文件要一起恢复才彼此一致，因此所选的文件都没有恢复，现有文件保持不变。"));
  else if (!refused.isEmpty())
    dialogs().warn(QStringLiteral("以下文件没有恢复：\r\n") + refused.join(QStringLiteral("\r\n")));
  if (!unverified.isEmpty())
    dialogs().info(QStringLiteral("以下文件来自较早的备份集，其备份清单没有记下文件摘要，只核对了大小，"
                                  "无法确认内容在备份后没有被改动：\r\n") +
                   unverified.join(QStringLiteral("\r\n")));
  dialogs().info(QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择%1个，实际成功了%2个。")
                     .arg(chosen)
                     .arg(restored.size()));
  if (!restored.isEmpty() && follower_) follower_->filesRestored(restored);
  return true;
}

}  // namespace mh::admin
