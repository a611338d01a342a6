#include "RestoreController.h"

#include <QDir>
#include <QFileInfo>

#include "BackupManifest.h"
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

QString RestoreController::refusal(const RestoreItem& item, const QString& target) const {
  const QFileInfo backup(item.backupFile);
  const QString folder = backup.absolutePath() + QLatin1Char('/');
  const QString why = BackupManifest::read(folder).refusal(folder, backup.fileName());
  if (!why.isEmpty() || !isDatabaseTarget(target)) return why;
  try {
    auto db = dao::Database::open(item.backupFile);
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
  int succeeded = 0;
  QStringList refused;
  QStringList restored;
  for (const RestoreItem& item : items_) {
    if (!item.ticked) continue;
    const QString target = TargetFor(item.label);
    if (target.isEmpty()) continue;
    const QString name = QFileInfo(item.backupFile).fileName();
    const QString why = refusal(item, target);
    if (!why.isEmpty()) {
      refused << name + QStringLiteral("：") + why;
      continue;
    }
    QString reason;
    if (ReplaceFileSafely(item.backupFile, paths::inProgramFolder(target), &reason)) {
      ++succeeded;
      restored << target;
    } else {
      refused << name + QStringLiteral("：") + reason;
    }
  }
  if (!refused.isEmpty())
    dialogs().warn(QStringLiteral("以下文件没有恢复：\r\n") + refused.join(QStringLiteral("\r\n")));
  dialogs().info(QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择%1个，实际成功了%2个。")
                     .arg(chosen)
                     .arg(succeeded));
  if (!restored.isEmpty() && afterRestore) afterRestore(restored);
  return true;
}

}  // namespace mh::admin
