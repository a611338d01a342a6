#include "TemplateExport.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include <thread>

#include "BillCodeRules.h"
#include "BillTypeTable.h"
#include "BusyCursor.h"
#include "RecordTables.h"
#include "common/BillCode.h"
#include "common/DbFiles.h"
#include "common/MainDatabasePath.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"

namespace mh::billtypes {
namespace {

const QString kPackageFilter = QStringLiteral("模板文件(*.mhpy) (*.mhpy *.MHPY)");

// Copies the rows of source that match where into the package's table of the
// same name, every column by name.
void copyRows(dao::Database& package, const QString& source, const QString& table, const QString& where,
              const QString& value) {
  const QString columns = ColumnListSql(package.columns(table));
  package.execute(QStringLiteral("INSERT INTO ") + dao::quoteIdentifier(table) + QLatin1Char('(') + columns +
                      QStringLiteral(") SELECT ") + columns + QStringLiteral(" FROM ") + source +
                      QStringLiteral(" WHERE ") + where,
                  {value});
}

// Writes the file's bytes to the disk.
bool syncFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// The full check of a record database on a connection and thread of its
// own, so that it runs while the user answers the dialogs and the package is
// written. Only reads.
class RecordCheckBeside {
 public:
  explicit RecordCheckBeside(const QString& path) {
    worker_ = std::thread([this, file = QFile::encodeName(path)] {
      sqlite3* h = nullptr;
      if (sqlite3_open_v2(file.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 3000);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
          sound_ = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok" &&
                   sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
      }
      sqlite3_close_v2(h);
    });
  }
  ~RecordCheckBeside() { sound(); }
  RecordCheckBeside(const RecordCheckBeside&) = delete;
  RecordCheckBeside& operator=(const RecordCheckBeside&) = delete;

  // Waits for the check; true when it found the file sound.
  bool sound() {
    if (worker_.joinable()) worker_.join();
    return sound_;
  }

 private:
  std::thread worker_;
  bool sound_ = false;
};

// Free pages of a record database; -1 when it cannot be read.
qint64 freePages(const QString& path) {
  try {
    auto db = OpenDataFile(path);
    const qint64 pages = db->scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
    db->close();
    return pages;
  } catch (const dao::Error&) {
    return -1;
  }
}

// The tidy-up of the record database: compacted (and repaired when it needs
// it) in place through the dated folder tidyFolder. The copies only
// pass through that folder: once they are gone the empty folder goes too, so
// the backup folder holds no set that is none. A failed tidy-up keeps its
// safety copy there. Returns "" or the failure.
QString tidyRecords(const QString& recordDb, const QString& tidyFolder) {
  QString folder = tidyFolder;
  const QString result = CompactDataFile(QFileInfo(recordDb).fileName(), folder, false);
  QDir().rmdir(tidyFolder);
  return result;
}

QString dated(const QDateTime& now) {
  return now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') + QString::number(now.time().hour()) +
         QString::number(now.time().minute()) + QString::number(now.time().second());
}

}  // namespace

int WritePackage(const QString& templatePath, const QString& mainDb, const QString& billCode, const QString& recordDb,
                 const QString& target) {
  const QString part = target + QStringLiteral(".part");
  QFile::remove(part);
  if (!QFile::copy(paths::resolve(templatePath), part))
    throw dao::Error(QStringLiteral("无法写入“%1”").arg(QDir::toNativeSeparators(target)));
  QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner);
  int blocks = 0;
  try {
    auto package = dao::Database::open(part);
    // The file is new and nobody sees it before the rename below: no journal
    // and no syncing while it is built (a crash leaves only the ".part",
    // which the next export removes), one sync of the whole file at the end.
    package->scalar(QStringLiteral("PRAGMA journal_mode = OFF"));
    package->execute(QStringLiteral("PRAGMA synchronous = OFF"));
    {
      // Files are attached before the transaction begins, as the engine requires.
      const QString mainZhong = CrossFileTable(*package, mainDb, QStringLiteral("zhong"));
      const QString mainShuxing = CrossFileTable(*package, mainDb, QStringLiteral("shuxing"));
      const QString alias = QStringLiteral("records");
      if (!recordDb.isEmpty()) package->attach(recordDb, alias);
      dao::Transaction transaction = package->transaction();
      package->execute(QStringLiteral("DELETE FROM zhong"));
      copyRows(*package, mainZhong, QStringLiteral("zhong"), QStringLiteral("[票据代码] = ?1"), billCode);
      package->execute(QStringLiteral("DELETE FROM shuxing"));
      copyRows(*package, mainShuxing, QStringLiteral("shuxing"), QStringLiteral("[隶属票种] = ?1"), billCode);
      blocks = static_cast<int>(package->scalar(QStringLiteral("SELECT count(*) FROM shuxing")).toLongLong());
      if (blocks > 0 && !recordDb.isEmpty()) {
        for (const QString& table : package->tables(alias)) {
          const QString name = QString::fromLatin1(kPackageTablePrefix) + table;
          package->execute(CreateTableSql(QStringLiteral("main"), name, package->columns(table, alias)));
          package->execute(QStringLiteral("INSERT INTO ") + dao::quoteIdentifier(name) +
                           QStringLiteral(" SELECT * FROM ") + Qualified(alias, table));
        }
      }
      transaction.commit();
    }
    package->close();
  } catch (...) {
    QFile::remove(part);
    throw;
  }
  if (blocks == 0) {
    QFile::remove(part);
    return 0;
  }
  if (!syncFile(part)) {
    QFile::remove(part);
    throw dao::Error(QStringLiteral("无法写入“%1”").arg(QDir::toNativeSeparators(target)));
  }
  std::error_code failure;
  std::filesystem::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData(), failure);
  if (failure) {
    QFile::remove(part);
    throw dao::Error(QStringLiteral("无法写入“%1”：%2")
                         .arg(QDir::toNativeSeparators(target), QString::fromLocal8Bit(failure.message().c_str())));
  }
  return blocks;
}

bool ExportTemplate(const WizardServices& services) {
  const QString code = services.openBill ? services.openBill->code() : QString();
  if (code.isEmpty()) {
    dialogs().warn(QStringLiteral("请先选择一个您欲导出的票据！"));
    return true;
  }
  if (const QString reason = BillCodeRefusal(code); !reason.isEmpty()) {
    dialogs().warn(reason);
    return true;
  }
  // The gate comes first: a refused operator must not cause any work on the
  // record database.
  if (!services.passGate(ProtectedAction::TemplateExport)) return false;

  const QString recordDb = RecordDatabasePath(code);
  const bool hasRecords = QFileInfo(recordDb).isFile();
  QDir().mkpath(DefaultBackupFolder());
  const QString tidyFolder = DefaultBackupFolder() + dated(QDateTime::currentDateTime()) + QLatin1Char('/');
  CloseAllDatabases();
  // A record database with free pages is compacted before anything else. One
  // without has nothing to compact: it is only checked, beside the dialogs and
  // the writing, and tidied up (repaired) once the check finds a fault.
  std::unique_ptr<RecordCheckBeside> check;
  if (hasRecords && freePages(recordDb) == 0) {
    check = std::make_unique<RecordCheckBeside>(recordDb);
  } else if (hasRecords) {
    if (const QString result = tidyRecords(recordDb, tidyFolder); !result.isEmpty()) {
      dialogs().warn(QStringLiteral("导出前数据整理错误：") + result, QStringLiteral("警告"));
      return false;
    }
  }
  // "" or the failure of the tidy-up the check asked for.
  const auto tidyIfFaulty = [&]() -> QString {
    if (!check || check->sound()) return QString();
    check.reset();
    return tidyRecords(recordDb, tidyFolder);
  };
  QString target = dialogs().saveFile(QStringLiteral("导出模板数据"), code, kPackageFilter, services.owner);
  if (target.isEmpty()) {
    if (const QString result = tidyIfFaulty(); !result.isEmpty()) {
      dialogs().warn(QStringLiteral("导出前数据整理错误：") + result, QStringLiteral("警告"));
      return false;
    }
    return true;
  }
  const bool withRecords = hasRecords && dialogs().askYesNo(QStringLiteral("是否同时导出你已经输入的所有数据库记录？"));
  if (!target.endsWith(QStringLiteral(".mhpy"), Qt::CaseInsensitive)) target += QStringLiteral(".mhpy");

  int blocks = 0;
  try {
    BusyCursor busy;
    const auto write = [&] {
      return WritePackage(paths::inProgramFolder(QStringLiteral("data/mhpy_bill.pr1")), MainDatabasePath(), code,
                          withRecords ? recordDb : QString(), target);
    };
    blocks = write();
    const bool faulty = check && !check->sound();
    if (const QString result = tidyIfFaulty(); !result.isEmpty()) {
      // The package was written from a faulty file: it goes again.
      QFile::remove(target);
      dialogs().warn(QStringLiteral("导出前数据整理错误：") + result, QStringLiteral("警告"));
      return false;
    }
    if (faulty && withRecords) blocks = write();  // again, from the repaired file
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("出错了：") + e.description());
    return true;
  }
  if (blocks == 0) {
    dialogs().warn(QStringLiteral("您选择的票据") + code + QStringLiteral("没有可用字块，故而不能够导出！"),
                   QStringLiteral("注意"));
    return true;
  }
  dialogs().info(
      QStringLiteral("★成功导出模板【") + code + QStringLiteral("】(") + QString::number(blocks) +
          QStringLiteral("个打印字块)\r\n") + (withRecords ? QStringLiteral("★同时，导出了数据库记录。") : QString()) +
          QStringLiteral("\r\n注：模版可在任意安装了本软件的电脑导入！\r\n\r\n") + QDir::toNativeSeparators(target),
      QStringLiteral("恭喜"));
  return true;
}

}  // namespace mh::billtypes
