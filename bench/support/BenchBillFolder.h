#pragma once
// A program folder's data/ for the record benchmarks: the delivered main
// database with one bill type, the record database template, and the bill
// type's record database built from it.
#include <QDir>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "BenchRecords.h"
#include "billmodel/BillTemplateStore.h"
#include "platform/DaoDatabase.h"
#include "records/RecordDatabaseBuilder.h"

namespace bench {

struct BenchBillFolder {
  QString mainDb, templateDb, recordDb;
};

// Bill type `code` of `blocks` blocks named "字块n" with the statistic role
// roleOf(n) ('0' text, '1' date, '2' number). nullopt when anything failed.
inline std::optional<BenchBillFolder> MakeBenchBillFolder(const QString& folder, const QString& code, int blocks,
                                                          const std::function<QChar(int block)>& roleOf) {
  QDir(folder).mkpath(QStringLiteral("data"));
  const QDir data(folder + QStringLiteral("/data"));
  BenchBillFolder f{data.filePath(QStringLiteral("mhpy_bill.pr2")), data.filePath(QStringLiteral("mhpy_data.dat")),
                    data.filePath(QStringLiteral("data_") + code + QStringLiteral(".dat"))};
  {
    auto db = mh::dao::Database::open(f.mainDb, mh::dao::Database::OpenMode::Create);
    db->executeScript(SchemaText("main_db.sql"));
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES (?, '收据')"), {code});
    db->close();
    auto t = mh::dao::Database::open(f.templateDb, mh::dao::Database::OpenMode::Create);
    t->executeScript(SchemaText("record_db.sql"));
    t->close();
  }
  mh::BillTemplate tpl;
  tpl.code = code;
  QVector<mh::StatisticRole> roles;
  for (int i = 1; i <= blocks; ++i) {
    mh::TemplateBlock b;
    b.mnemonic = QStringLiteral("字块%1").arg(i);
    b.statRole = QString(roleOf(i));
    roles << b.role();
    tpl.addBlock(b);
  }
  mh::BillTemplateStore(f.mainDb).saveBlocks(tpl);
  mh::RecordDatabaseBuild build{mh::RecordDatabaseMode::New, f.templateDb, f.recordDb, {}, roles, {}};
  if (!mh::BuildRecordDatabase(build).ok) return std::nullopt;
  return f;
}

}  // namespace bench
