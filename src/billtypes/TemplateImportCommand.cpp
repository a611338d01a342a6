// The import command of the tools panel: choosing the package, the questions it asks (overwrite, the category's name,
// what to do with the records), the progress and the closing message.
#include "TemplateImportCommand.h"

#include <QDir>
#include <QFileInfo>

#include "BillCodeRules.h"
#include "BillTypeTable.h"
#include "BusyCursor.h"
#include "TemplateImportProgress.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"
#include "records/RecordStore.h"

namespace mh::billtypes {
namespace {

// Both spellings of the extension are listed in the pattern, so a package whose name ends in upper
// case is offered too.
const QString kPackageFilter = QStringLiteral("模板文件(*.mhpy) (*.mhpy *.MHPY)");

// Resolves links and relative parts so that two paths to one file compare equal; a file that does
// not exist yet has no canonical path, so its absolute path is used, as for a record database not
// made yet.
QString canonical(const QString& path) {
  const QFileInfo info(path);
  return info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
}
}  // namespace

// A declined record question overrides everything, and a record database that could not take its
// place replaces all per-table lines. Tables that brought nothing get a line of their own. Only
// the table at index 0 opens with a blank line and a star; later ones are indented.
QString SummaryTail(const ImportSummary& summary, RecordChoice choice, bool recordsDeclined) {
  if (recordsDeclined) return QStringLiteral("\r\n  但，未导入数据。");
  if (choice == RecordChoice::None) return QString();
  if (!summary.recordsNotPlaced.isEmpty())
    return QStringLiteral("\r\n  但，未导入数据（无法建立记录数据库") + summary.recordsNotPlaced + QStringLiteral("）。");
  QString tail;
  for (int i = 0; i < summary.tables.size(); ++i) {
    const ImportedTable& t = summary.tables[i];
    const QString k = QString::number(t.number);
    if (t.outcome == ImportedTable::Outcome::Absent) {
      tail += QStringLiteral("\r\n因来源文件中没有记录数据表data_pj_rec，未导入记录。");
      continue;
    }
    if (t.outcome == ImportedTable::Outcome::Skipped) {
      tail += QStringLiteral("\r\n因来源文件与当前数据库的数据表") + k + QStringLiteral("的字块数不同，放弃导入。");
      continue;
    }
    if (t.outcome == ImportedTable::Outcome::Mismatched) {
      tail += QStringLiteral("\r\n因来源文件与当前数据库的数据表") + k + QStringLiteral("的列名不同，放弃导入。");
      continue;
    }
    tail += i == 0 ? QStringLiteral("\r\n\r\n★") : QStringLiteral("\r\n  ");
    if (t.outcome == ImportedTable::Outcome::Kept) {
      tail += QStringLiteral("数据库") + k + QStringLiteral("未导入，现有") + RowsCalled(t.name) +
              QStringLiteral("保留不变（记录未导入）。");
      continue;
    }
    tail += QStringLiteral("数据库") + k + QStringLiteral("已导入");
    // Created falls to the default case and ends with a plain full stop.
    switch (t.outcome) {
      case ImportedTable::Outcome::Replaced:
        tail += QStringLiteral("，现有记录已完全替换。");
        break;
      case ImportedTable::Outcome::Appended:
        tail += QStringLiteral("，并删除了重复的部分。");
        break;
      default:
        tail += QStringLiteral("。");
        break;
    }
  }
  return tail;
}

// Refused and InUse show the data layer's own description. TooBig keeps the description only when
// it already speaks of size. Other, and any kind not listed, falls to the general text after the
// switch.
QString ImportFailureText(const dao::Error& error) {
  switch (error.kind()) {
    case dao::ErrorKind::Refused:
      return error.description();  // the program's own words
    case dao::ErrorKind::Interrupted:
      return QStringLiteral("导入已取消，没有导入任何内容。");
    case dao::ErrorKind::InUse:
      return error.description();  // the data layer names the file held
    case dao::ErrorKind::DiskFull:
      return QStringLiteral("磁盘已满。");
    case dao::ErrorKind::Unwritable:
    case dao::ErrorKind::CannotOpen:
      return QStringLiteral("数据库文件不能写入或打不开。");
    case dao::ErrorKind::DiskIo:
      return QStringLiteral("读写磁盘出错。");
    case dao::ErrorKind::TooBig:
      return error.description().contains(QStringLiteral("太大")) ? error.description()
                                                                  : QStringLiteral("模板文件中有太大的值。");
    case dao::ErrorKind::OutOfMemory:
      return QStringLiteral("内存不足。");
    case dao::ErrorKind::Damaged:
      return QStringLiteral("模板文件已损坏或不是模板文件。");
    case dao::ErrorKind::Other:
      break;
  }
  return QStringLiteral("模板文件的内容不合要求。");
}

bool ImportTemplate(const WizardServices& services) {
  // A refused gate returns false so the panel stays loaded; every later outcome, a cancelled file
  // dialog included, returns true.
  if (!services.passGate(ProtectedAction::TemplateImport)) return false;
  const QString path = ShowFileDialog(services.owner, QString(), QStringLiteral("导入模板数据"), kPackageFilter, false);
  if (path.isEmpty()) return true;

  std::shared_ptr<dao::Database> db;
  try {
    // Checked before anything is opened, so picking the main database itself ends in the package
    // refusal and the catch below, with db still null.
    if (canonical(path) == canonical(MainDatabasePath())) throw NotATemplatePackage(QStringLiteral("这是本软件正在使用的主数据库"));
    db = OpenDataFile(MainDatabasePath());
    // Set before the package is attached, so SQL functions used by its views, triggers and
    // defaults run only when they are marked innocuous.
    db->execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
    const QString alias = QStringLiteral("package");
    AttachPackage(*db, path, alias);
    const PackageContents contents = InspectPackage(*db, alias);
    // A package without a bill code or without blocks of that code has nothing to import; the
    // database is closed before the warning.
    if (contents.code.isEmpty() || contents.blocks == 0) {
      db->close();
      dialogs().warn(QStringLiteral("没有票据模板数据"), QStringLiteral("注意"));
      return true;
    }
    const QString code = contents.code;
    // The overwrite question is asked only when the code is already stored; answering no leaves
    // everything as it was.
    if (FindBillType(*db, code) &&
        !dialogs().askYesNo(QStringLiteral("【") + code + QStringLiteral("】在当前票种仓库中已经存在，是否覆盖？"),
                            QStringLiteral("警告"))) {
      db->close();
      return true;
    }
    // The package carries its category's code (the head of its bill code),
    // not its name: a category this installation lacks comes in by its code
    // alone, and the category step can name it later.
    const QString recordDb = RecordDatabasePath(code);
    if (canonical(path) == canonical(recordDb)) throw NotATemplatePackage(QStringLiteral("这是本软件正在使用的数据库"));
    RecordChoice choice = RecordChoice::None;
    bool declined = false;
    // The question is asked only when the package has record tables and the record database file
    // exists. Without the file the records are always created. Cancel imports the template alone:
    // choice stays None and declined marks it for the closing message.
    if (!contents.recordTables.isEmpty()) {
      if (QFileInfo(recordDb).isFile()) {
        const Dialogs::Answer answer =
            dialogs().message(QStringLiteral("来源文件中包含有数据，是否同时导入数据并删除重复记录？\r\n\r\n"
                                             "选择“是”  -  追加数据并删除重复记录\r\n"
                                             "    “否”  -  导入数据并删除现有全部记录\r\n"
                                             "    “取消”-  不导入数据，保留现有全部数据"),
                              QString(), Dialogs::Icon::Question, Dialogs::Buttons::YesNoCancel, services.owner);
        if (answer == Dialogs::Answer::Yes)
          choice = RecordChoice::Append;
        else if (answer == Dialogs::Answer::No)
          choice = RecordChoice::Replace;
        else
          declined = true;
      } else {
        choice = RecordChoice::Create;
      }
    }
    ImportSummary summary;
    {
      BusyCursor busy;
      TemplateImportProgress shown(services.owner);
      summary = ImportPackage(db, alias, contents, recordDb, choice,
                              [&shown](qint64 done, qint64 total) { return shown.update(done, total); });
    }
    db->close();
    // These run only after a successful import; a thrown error skips them, so the tree and the
    // open bill type are not refreshed.
    services.treeChanged();
    services.billTypeImported(code);
    dialogs().info(QStringLiteral("★成功导入模板【") + code + QStringLiteral("】的") + QString::number(summary.blocks) +
                       QStringLiteral("个打印字块!") + SummaryTail(summary, choice, declined),
                   QStringLiteral("恭喜"));
  } catch (const dao::Error& e) {
    // db is null when the failure came before the main database was opened. A cancelled import is
    // reported as information, not as a warning.
    if (db) db->close();
    if (e.kind() == dao::ErrorKind::Interrupted)
      dialogs().info(ImportFailureText(e), QStringLiteral("注意"));
    else
      dialogs().warn(QStringLiteral("无法导入模板：") + ImportFailureText(e), QStringLiteral("注意"));
  }
  return true;
}

}  // namespace mh::billtypes
