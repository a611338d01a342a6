#include "RestoreController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/BackupManifest.h"
#include "RestoreJournal.h"
#include "common/DbFiles.h"
#include "common/ShellFolders.h"
#include "platform/DaoDatabase.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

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

bool isDatabaseTarget(const QString& target) {
  const QString lower = target.toLower();
  return lower.startsWith(QLatin1String("data/"));
}

}  // namespace

QString RestoreController::LabelFor(const QString& fileName) {
  if (!fileName.endsWith(QLatin1String(".bak"))) return {};
  if (fileName.startsWith(QLatin1String("data_"))) {
    // "data_" + code + ".dat" + ".bak"; a name too short to hold a code is
    // no record database copy.
    if (fileName.size() <= 13 || !fileName.endsWith(QLatin1String(".dat.bak"))) return {};
    return kRecordPrefix + fileName.mid(5, fileName.size() - 13);
  }
  if (fileName.startsWith(QLatin1String("mhpy_"))) {
    const QString part = fileName.mid(5, fileName.size() - 9);
    for (const MainFile& main : kMainFiles)
      if (part == QLatin1String(main.part)) return kMainPrefix + QString::fromUtf8(main.label);
    return kMainPrefix;
  }
  return {};
}

QString RestoreController::TargetFor(const QString& label) {
  if (label.startsWith(kRecordPrefix)) {
    const QString code = label.mid(kRecordPrefix.size());
    return code.isEmpty() ? QString() : QStringLiteral("data/data_") + code + QStringLiteral(".dat");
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
      dir.entryList({QStringLiteral("*.bak")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  if (files.isEmpty()) {
    dialogs().warn(QStringLiteral("您选择的这个目录中没有待备份的文件\r\n") + QDir::toNativeSeparators(folder));
    return;
  }
  items_.clear();
  for (const QString& name : files) {
    const QString label = LabelFor(name);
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

QString RestoreController::checkStaged(const RestoreItem& item, const QString& target, const QString& staged,
                                       const QByteArray& sha256, const BackupManifest& manifest) const {
  const QString why = manifest.refusal(QFileInfo(item.backupFile).fileName(), QFileInfo(staged).size(), sha256);
  if (!why.isEmpty() || !isDatabaseTarget(target)) return why;
  // The copy that goes in place is the one checked.
  try {
    auto db = dao::Database::open(staged);
    const QString finding = db->integrityCheck();
    db->close();
    if (!finding.isEmpty()) return QStringLiteral("数据文件已损坏：") + finding;
  } catch (const dao::Error& e) {
    return QStringLiteral("数据文件已损坏：") + e.description();
  }
  return {};
}

bool RestoreController::restore() {
  if (!requireItems()) return false;
  int chosen = 0;
  for (const RestoreItem& item : items_)
    if (item.ticked) ++chosen;
  if (chosen == 0) {
    dialogs().warn(QStringLiteral("至少要选择一个待恢复的文件"));
    return false;
  }

  // Nothing of the program may keep writing into a file being put back.
  CloseAllDatabases();
  struct Chosen {
    const RestoreItem* item;
    QString target;  // relative to the program folder
  };
  QList<Chosen> work;
  for (const RestoreItem& item : items_) {
    if (!item.ticked) continue;
    const QString target = TargetFor(item.label);
    if (!target.isEmpty()) work.append({&item, target});
  }
  QStringList refused;
  QStringList unverified;
  QStringList restored;
  if (!work.isEmpty()) {
    const QString setFolder = QFileInfo(work.first().item->backupFile).absolutePath() + QLatin1Char('/');
    const BackupManifest manifest = BackupManifest::read(setFolder);
    QStringList targets;
    for (const Chosen& c : work) targets << c.target;
    RestoreJournal journal;
    QString reason;
    if (!journal.begin(QDir::toNativeSeparators(setFolder), targets, &reason)) {
      refused << reason;
    } else {
      // Every file is copied beside its target and checked before the first
      // one is put in place.
      QStringList staged;
      for (const Chosen& c : work) {
        const QString name = QFileInfo(c.item->backupFile).fileName();
        const QString target = paths::inProgramFolder(c.target);
        const QString copy = RestoreJournal::StagedPath(target);
        QByteArray sha256;
        QString why;
        if (RestoreJournal::Stage(c.item->backupFile, copy, target, &sha256, &why))
          why = checkStaged(*c.item, c.target, copy, sha256, manifest);
        if (!why.isEmpty()) {
          QFile::remove(copy);
          refused << name + QStringLiteral("：") + why;
          continue;
        }
        if (!manifest.hasDigest(name)) unverified << name;
        staged << c.target;
      }
      if (!staged.isEmpty() && !journal.placing(staged, &reason)) {
        for (const QString& target : staged) QFile::remove(RestoreJournal::StagedPath(paths::inProgramFolder(target)));
        refused << reason;
        staged.clear();
      }
      for (const QString& relative : staged) {
        if (betweenPlacements && !restored.isEmpty()) betweenPlacements();
        const QString target = paths::inProgramFolder(relative);
        if (::rename(QFile::encodeName(RestoreJournal::StagedPath(target)).constData(),
                     QFile::encodeName(target).constData()) == 0) {
          restored << relative;
        } else {
          refused << QDir::toNativeSeparators(target) + QStringLiteral("：") +
                         QString::fromLocal8Bit(std::strerror(errno));
          QFile::remove(RestoreJournal::StagedPath(target));
        }
      }
      SyncFolderEntries(paths::inProgramFolder(QStringLiteral("data")));
      SyncFolderEntries(paths::programFolder());
      journal.finish();
    }
  }
  if (!refused.isEmpty())
    dialogs().warn(QStringLiteral("以下文件没有恢复：\r\n") + refused.join(QStringLiteral("\r\n")));
  if (!unverified.isEmpty())
    dialogs().info(QStringLiteral("以下文件来自较早的备份集，其备份清单没有记下文件摘要，只核对了大小，"
                                  "无法确认内容在备份后没有被改动：\r\n") +
                   unverified.join(QStringLiteral("\r\n")));
  dialogs().info(QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择%1个，实际成功了%2个。")
                     .arg(chosen)
                     .arg(restored.size()));
  if (!restored.isEmpty() && afterRestore) afterRestore(restored);
  return true;
}

}  // namespace mh::admin
