// The delivered schema scripts: every table's columns in their order, and block columns added to a record
// database by their role.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SqlRows.h"
#include "TempFolder.h"
#include "platform/DaoDatabase.h"

using namespace mh::dao;

namespace {

// Reads the file from the source folder fixed at build time. When it cannot be opened, the EXPECT
// marks the test failed but the test goes on. The function then returns the empty text that
// readAll gives on an unopened file.
QString script(const QString& name) {
  // From the source tree named at build time: __FILE__ may be relative to
  // the build folder when the compiler cache rewrites paths.
  QFile f(QStringLiteral(MH_SOURCE_DIR "/schema/") + name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  return QString::fromUtf8(f.readAll());
}

// Keeps the names in the order db.columns lists them. The joined comparisons below therefore check
// column order as well as which columns exist.
QStringList columnNames(Database& db, const QString& table) {
  QStringList names;
  for (const ColumnInfo& c : db.columns(table)) names << c.name;
  return names;
}

}  // namespace

TEST(DaoSchema, DeliveredTablesHaveTheirColumnsInOrder) {
  TempFolder dir;
  auto main = Database::open(dir.file("mhpy_bill.pr2"), Database::OpenMode::Create);
  main->executeScript(script("main_db.sql"));
  EXPECT_EQ(columnNames(*main, "zhong").join(','),
            QString("ID,票据代码,票种名称,PaperWidthMM,PaperHeightMM,PartNames,NumberCounter,BillNotes,"
                    "BackgroundPicture"));
  EXPECT_EQ(columnNames(*main, "shuxing").join(','),
            QString("ID,字块序号,TipText,隶属票种,DefaultText,LeftMM,TopMM,WidthMM,HeightMM,AutoMode,TextAlign,"
                    "FontFace,FontPoints,IsBold,IsItalic,IsUnderline,TextColor,StatRole,NoPrint"));
  EXPECT_EQ(columnNames(*main, "usr").join(','),
            QString("ID,姓名,UserSex,StoredPassword,权限标志,UserPhone,UserMemo,SignaturePicture"));
  EXPECT_EQ(columnNames(*main, "canshu").join(','), QString("ID,动作名称,ID2,OpenSeal,RightsRemark"));

  auto rec = Database::open(dir.file("mhpy_data.dat"), Database::OpenMode::Create);
  rec->executeScript(script("record_db.sql"));
  EXPECT_EQ(columnNames(*rec, "pj_rec").join(','), QString("ID,保留文本"));
  EXPECT_EQ(columnNames(*rec, "photo").join(','), QString("ID,票据代码,票据记录号,字段号,图号,PhotoId,PhotoPicture"));
  EXPECT_EQ(columnNames(*rec, "rpt").join(','), QString("ID,报表名,R,C,cal,add,SJ,tiaojian,BT"));
  EXPECT_EQ(columnNames(*rec, "tj").join(','),
            QString("ID,条件名,字段1,字段3,字段5,关系2,关系4,关系6,并或1,并或2,前后缀1,前后缀2,前后缀3,文本1,文本2,"
                    "文本3"));
  // The table list is compared whole, so any extra or missing table in record_db.sql fails this
  // line.
  EXPECT_EQ(rec->tables(), (QStringList{"pj_rec", "photo", "rpt", "tj"}));
}

TEST(DaoSchema, ARecordDatabaseGainsBlockColumnsByRole) {
  TempFolder dir;
  auto rec = Database::open(dir.file("data_01-A.dat"), Database::OpenMode::Create);
  rec->executeScript(script("record_db.sql"));
  // Each role is a declared type; the index of a role is its column number minus one.
  const char* roles[] = {"TEXT(250) NULL", "DATE", "DOUBLE"};
  for (int i = 1; i <= 3; ++i)
    rec->execute(QString("ALTER TABLE pj_rec ADD COLUMN [第%1列] ").arg(i) + columnDefinition(roles[i - 1]));
  // With 保留文本 dropped only ID and the three block columns remain, which gives the size of 4 and
  // indexes 1 to 3 below.
  rec->execute("ALTER TABLE pj_rec DROP COLUMN [保留文本]");
  const QList<ColumnInfo> cols = rec->columns("pj_rec");
  ASSERT_EQ(cols.size(), 4);
  EXPECT_EQ(cols[1].kind, ColumnKind::Text);
  EXPECT_EQ(cols[2].kind, ColumnKind::Date);
  EXPECT_EQ(cols[3].kind, ColumnKind::Double);
  testsql::InsertRow(*rec, "pj_rec", {"第1列"}, {"Abc"});
  // "aBC" matches the stored "Abc" only because the column was declared with COLLATE NOCASE.
  EXPECT_EQ(rec->scalar("SELECT count(*) FROM pj_rec WHERE [第1列]=?", {"aBC"}).toInt(), 1);
}
