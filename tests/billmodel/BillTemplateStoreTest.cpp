// Loading and saving a bill type's blocks in the main database: exact round trips, rows renumbered, a failed save
// rolled back, a vanished bill type, and stored codes written back unchanged.
#include <gtest/gtest.h>

#include <QFile>

#include "TempFolder.h"
#include "billmodel/BillTemplateStore.h"
#include "platform/DaoDatabase.h"

using namespace mh;

namespace {

// Each test gets a fresh main database file in the temporary folder. It is built from the schema
// script and holds one bill type '01-A' with a paper size, three part names and a counter, but no
// block rows in shuxing.
class BillTemplateStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // MH_SOURCE_DIR is spliced in at compile time, so the schema is read from the source tree. The
    // ASSERT stops the test here if the script cannot be opened, before an empty database is made.
    QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only this open passes OpenMode::Create. Every other open in these tests expects the file
    // SetUp made.
    auto db = dao::Database::open(dbPath(), dao::Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(file.readAll()));
    // The part names are one bound text joined by CRLF; the first test reads back only the text
    // before the first break, "存根".
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM, PartNames, "
                               "NumberCounter) VALUES ('01-A', '收据', 210, 297, ?, 'K00C0001')"),
                {QStringLiteral("存根\r\n记账\r\n回单")});
    db->close();
  }
  QString dbPath() const { return folder.file(QStringLiteral("mhpy_bill.pr2")); }
  // Uses its own connection, closed before returning, so the count shows only what the store's
  // saves left in the file.
  int rowCount(const QString& code) const {
    auto db = dao::Database::open(dbPath());
    const int n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM shuxing WHERE [隶属票种] = ?"), {code}).toInt();
    db->close();
    return n;
  }

  // Every stored field is set away from its default: an apostrophe in the mnemonic, a fractional
  // font size, a colour and both flags. A round trip that drops, rounds or misquotes any field
  // then fails equality. The left edge is the argument, so later tests can tell blocks apart by
  // it.
  static TemplateBlock sample(double leftMm) {
    TemplateBlock b;
    b.mnemonic = QStringLiteral("金'额");
    b.defaultText = QStringLiteral("默认");
    b.setRectMm(QRectF(leftMm, 40, 20, 5));
    b.autoMode = QStringLiteral("A/1/1+2$2");
    b.align = BlockAlignment::Centre;
    b.fontFace = QStringLiteral("黑体");
    b.fontPoints = 12.5;
    b.bold = true;
    b.underline = true;
    b.textColor = 255;
    b.statRole = QStringLiteral("2.数量/金额依据");
    b.noPrint = true;
    return b;
  }

  TempFolder folder;
};

TEST_F(BillTemplateStoreTest, SavedBlocksComeBackExactly) {
  BillTemplateStore store(dbPath());
  BillTemplate bill = store.load(QStringLiteral("01-A"));
  ASSERT_TRUE(bill.hasRow);
  EXPECT_EQ(bill.paperWidth.mm(), 210.0);
  EXPECT_EQ(bill.firstPartName(), QStringLiteral("存根"));
  EXPECT_EQ(bill.numberCounter, QStringLiteral("K00C0001"));
  bill.addBlock(sample(26.45833));
  bill.addBlock(TemplateBlock{});
  // saveBlocks returns a list of error texts; an empty list means the save went through.
  EXPECT_TRUE(store.saveBlocks(bill).isEmpty());

  const BillTemplate again = store.load(QStringLiteral("01-A"));
  ASSERT_EQ(again.count(), 2);
  EXPECT_EQ(again.block(1), bill.block(1));  // 26.45833 stays 26.45833, fonts, colour and flags too
  // A default-constructed block must also come back equal, so default values survive a save and
  // load as well.
  EXPECT_EQ(again.block(2), bill.block(2));
}

// Four blocks at 0, 1, 2 and 3 mm are saved as rows 1..4. An extra bare row numbered 2 is added by
// hand and the last block is dropped. After two saves there are exactly 3 rows, so a save removes
// the stray duplicate and the old row 4 instead of only updating the rows it has.
TEST_F(BillTemplateStoreTest, SaveRewritesRowsOneToNAndDropsTheRest) {
  BillTemplateStore store(dbPath());
  BillTemplate bill = store.load(QStringLiteral("01-A"));
  for (int i = 0; i < 4; ++i) bill.addBlock(sample(i));
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());
  {  // a duplicate of block 2, as older saves could leave
    auto db = dao::Database::open(dbPath());
    db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种]) VALUES (2, '01-A')"));
    db->close();
  }
  bill.setBlocks(bill.blocks().mid(0, bill.count() - 1));  // the last block goes
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());  // saving twice never multiplies rows
  EXPECT_EQ(rowCount(QStringLiteral("01-A")), 3);
  // Block 2 was sample(1), so a left edge of 1 mm shows that the row loaded as block 2 is the one
  // the save wrote.
  EXPECT_EQ(store.load(QStringLiteral("01-A")).block(2).left.mm(), 1.0);
}

// The trigger fires only on UPDATE of row 2, so an error shows only when the save updates that
// existing row. Block 1 is changed before it, and its change must not stay once the save fails.
TEST_F(BillTemplateStoreTest, AFailingSaveChangesNothing) {
  BillTemplateStore store(dbPath());
  BillTemplate bill = store.load(QStringLiteral("01-A"));
  bill.addBlock(sample(1));
  bill.addBlock(sample(2));
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());
  {
    auto db = dao::Database::open(dbPath());
    // Block 2's row cannot be written any more.
    db->executeScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON shuxing WHEN NEW.[字块序号] = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    db->close();
  }
  // Moving block 1 to 99 mm makes any change that survived the failed save show up as a left edge
  // of 99 instead of 1.
  bill.block(1).setRectMm(QRectF(99, 99, 9, 9));
  const QStringList errors = store.saveBlocks(bill);
  ASSERT_EQ(errors.size(), 1);
  // The error names the block that failed as "[字块N]" at its start.
  EXPECT_TRUE(errors.first().startsWith(QStringLiteral("[字块2]")));
  EXPECT_EQ(store.load(QStringLiteral("01-A")).block(1).left.mm(), 1.0);  // block 1 rolled back
}

// A bill type the main database no longer has (a restore replaced the file
// after the designer opened it): its blocks and its counter are written
// nowhere, and neither step says it did.
TEST_F(BillTemplateStoreTest, ABillTypeTheFileNoLongerHasTakesNoBlocksNorCounter) {
  BillTemplateStore store(dbPath());
  BillTemplate bill = store.load(QStringLiteral("01-A"));
  bill.addBlock(sample(1));
  {
    auto db = dao::Database::open(dbPath());
    // Every bill-type row is deleted after the load, so the template in memory still carries code
    // '01-A' but the file no longer has it.
    db->execute(QStringLiteral("DELETE FROM zhong"));
    db->close();
  }
  const QStringList errors = store.saveBlocks(bill);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.first().contains(QStringLiteral("票种【01-A】已不在主数据库中"))) << errors.first().toStdString();
  EXPECT_EQ(rowCount(QStringLiteral("01-A")), 0);
  // The counter write throws dao::Error here rather than returning quietly having touched no row.
  EXPECT_THROW(store.storeNumberCounter(QStringLiteral("01-A"), QStringLiteral("K0002")), dao::Error);
}

// Every auto mode and role as stored rows: read into their kinds on loading,
// and written back by a save exactly as they were stored.
TEST_F(BillTemplateStoreTest, StoredCodesAreReadOnceAndSavedBackUnchanged) {
  // Each entry pairs a stored AutoMode text with the kind it must load as, and a stored StatRole
  // text with its role. Both the long "2.数量/金额依据" and the bare "2" load as the same role.
  const struct {
    const char* autoMode;
    AutoMode mode;
    const char* statRole;
    StatisticRole role;
  } rows[] = {
      {"0/0", AutoMode::None, "0.非统计依据", StatisticRole::None},
      {"1/1/3", AutoMode::AmountCapitals, "2.数量/金额依据", StatisticRole::Amount},
      {"2/1/3", AutoMode::FenAmountCapitals, "2", StatisticRole::Amount},
      {"3/A/7", AutoMode::DigitCapitals, "0", StatisticRole::None},
      {"4/0", AutoMode::MonthDayCapitals, "0", StatisticRole::None},
      {"5/1/9", AutoMode::DateCapitals, "1.时间依据", StatisticRole::Date},
      {"6/1/9", AutoMode::BareDateCapitals, "1", StatisticRole::Date},
      {"7/1/2", AutoMode::CapitalsToDigits, "0", StatisticRole::None},
      {"A/2/(1+2)*'1.17'$2", AutoMode::BlockReference, "2", StatisticRole::Amount},
      {"B/1/1~'-'~2", AutoMode::BlockComposition, "0", StatisticRole::None},
      {"C/1/K00C0001", AutoMode::NumberControl, "0", StatisticRole::None},
      {"D/1/存根", AutoMode::PartName, "0", StatisticRole::None},
      {"E/1/", AutoMode::PageNumber, "0", StatisticRole::None},
      {"F/1/20240101123456", AutoMode::Photo, "0", StatisticRole::None},
      {"G/1/张三", AutoMode::Signature, "0", StatisticRole::None},
      {"d/1/记账", AutoMode::Unknown, "0", StatisticRole::None},  // a letter in lower case stays as it is
      {"Z/9", AutoMode::Unknown, "0", StatisticRole::None},
  };
  const int n = int(std::size(rows));
  {
    auto db = dao::Database::open(dbPath());
    // Rows are numbered 1..n in table order. Only code, AutoMode and StatRole are set, so the
    // other columns take whatever the schema gives.
    for (int i = 0; i < n; ++i)
      db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种], AutoMode, StatRole) VALUES (?, '01-A', ?, ?)"),
                  {i + 1, QString::fromUtf8(rows[i].autoMode), QString::fromUtf8(rows[i].statRole)});
    db->close();
  }
  BillTemplateStore store(dbPath());
  const BillTemplate bill = store.load(QStringLiteral("01-A"));
  ASSERT_EQ(bill.count(), n);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(rows[i].autoMode);
    EXPECT_EQ(bill.block(i + 1).mode(), rows[i].mode);
    EXPECT_EQ(bill.block(i + 1).role(), rows[i].role);
  }
  // PartName is the table's twelfth entry, so it is block 12 (blocks count from 1). Block 14 is
  // the photo row, whose id is the text after "F/1/".
  EXPECT_EQ(bill.blockWithMode(AutoMode::PartName), 12);
  EXPECT_EQ(bill.block(14).photoId(), QStringLiteral("20240101123456"));

  {  // the save rewrites every row: clear the texts so only the save can put them back
    auto db = dao::Database::open(dbPath());
    // Blanking both columns in the file means that if the rows end up equal to the table, the save
    // must have written them from the loaded blocks.
    db->execute(QStringLiteral("UPDATE shuxing SET AutoMode = '', StatRole = ''"));
    db->close();
  }
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());
  auto db = dao::Database::open(dbPath());
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(rows[i].autoMode);
    const QVariantList args{QStringLiteral("01-A"), i + 1};
    // Casting to BLOB compares raw bytes, so a re-encoded, trimmed or re-cased code fails even
    // where a text comparison might pass. This covers the lower-case "d/1/记账" and the unknown
    // "Z/9".
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CAST(AutoMode AS BLOB) FROM shuxing WHERE [隶属票种] = ? AND [字块序号] = ?"),
                         args)
                  .toByteArray(),
              QByteArray(rows[i].autoMode));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT CAST(StatRole AS BLOB) FROM shuxing WHERE [隶属票种] = ? AND [字块序号] = ?"),
                         args)
                  .toByteArray(),
              QByteArray(rows[i].statRole));
  }
  db->close();
}

// The alignment column's codes: 0 left, 1 right, 2 centred; any other
// number opens as left and is saved back as 0.
TEST_F(BillTemplateStoreTest, AlignmentCodesAreReadAndSavedAsStored) {
  // The entry with 7 is the one unknown code: it loads as Left and is written back as 0, not as 7.
  const struct {
    int stored;
    BlockAlignment align;
    int saved;
  } rows[] = {{0, BlockAlignment::Left, 0}, {1, BlockAlignment::Right, 1}, {2, BlockAlignment::Centre, 2},
              {7, BlockAlignment::Left, 0}};
  const int n = int(std::size(rows));
  {
    auto db = dao::Database::open(dbPath());
    for (int i = 0; i < n; ++i)
      db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种], TextAlign) VALUES (?, '01-A', ?)"),
                  {i + 1, rows[i].stored});
    db->close();
  }
  BillTemplateStore store(dbPath());
  const BillTemplate bill = store.load(QStringLiteral("01-A"));
  ASSERT_EQ(bill.count(), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(bill.block(i + 1).align, rows[i].align) << rows[i].stored;
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());
  auto db = dao::Database::open(dbPath());
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT TextAlign FROM shuxing WHERE [隶属票种] = '01-A' AND [字块序号] = ?"),
                         {i + 1})
                  .toInt(),
              rows[i].saved)
        << rows[i].stored;
  db->close();
}

// The rows go in out of order with numbers 1, 5 and 3. The load sorts by number and renumbers them
// 1..3, so block 2 is the stored number 3 ('1') and block 3 is the stored number 5 (NULL).
TEST_F(BillTemplateStoreTest, UnknownStatisticRoleOpensAsOrdinaryWithOneWarning) {
  auto db = dao::Database::open(dbPath());
  db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种], StatRole) VALUES (1, '01-A', 'x'), "
                             "(5, '01-A', NULL), (3, '01-A', '1')"));
  db->close();
  QStringList warnings;
  // The warnings list is optional; it is passed here so the single warning for 'x' can be counted.
  const BillTemplate bill = BillTemplateStore(dbPath()).load(QStringLiteral("01-A"), &warnings);
  ASSERT_EQ(bill.count(), 3);  // numbers 1, 3, 5 close up to 1..3
  EXPECT_EQ(bill.block(1).statRole, QStringLiteral("0"));
  EXPECT_EQ(bill.block(2).statRole, QStringLiteral("1"));
  EXPECT_EQ(bill.block(3).statRole, QStringLiteral("0"));  // Null: an ordinary block, no warning
  // The row left the font columns unset, and it opens with 宋体 at 10 pt.
  EXPECT_EQ(bill.block(3).fontFace, QStringLiteral("宋体"));
  EXPECT_EQ(bill.block(3).fontPoints, 10.0);
  EXPECT_EQ(warnings.size(), 1);
}

// The apostrophe in the code would end a quoted SQL string if the code were pasted into a
// statement. The save and load must still find exactly one block under "01-'X" and none under
// '01-A'.
TEST_F(BillTemplateStoreTest, CodesAreBoundNeverSpliced) {
  BillTemplateStore store(dbPath());
  BillTemplate bill;
  bill.code = QStringLiteral("01-'X");
  bill.addBlock(sample(3));
  {
    auto db = dao::Database::open(dbPath());
    // The bill-type row is added first because a save for a code missing from zhong is refused, as
    // an earlier test shows.
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码]) VALUES (?)"), {bill.code});
    db->close();
  }
  EXPECT_TRUE(store.saveBlocks(bill).isEmpty());
  EXPECT_EQ(store.load(QStringLiteral("01-'X")).count(), 1);
  EXPECT_EQ(rowCount(QStringLiteral("01-A")), 0);
}

}  // namespace
