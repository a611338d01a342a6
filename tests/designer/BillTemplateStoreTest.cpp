/*
 * Tests that BillTemplateStore loads a bill type's paper, part names and block rows from a
 * database file and saves the blocks back. Each test gets a fresh database built from the schema
 * script, holding one bill type, '01-A', with three part names. rowCount reopens that file to
 * count one code's block rows, so it sees what was actually written. The tests cover an exact
 * round trip, rows rewritten as 1..N with extras dropped, a failed save that is undone, unknown
 * statistic roles, and codes holding a quote.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "TempFolder.h"
#include "billmodel/BillTemplateStore.h"
#include "platform/DaoDatabase.h"

using namespace mh;

namespace {

class BillTemplateStoreTest : public ::testing::Test {
 protected:
  // The ASSERT stops the test if the schema script cannot be read. The database is closed at the
  // end so each test and store can open the file again.
  void SetUp() override {
    QFile file(QStringLiteral(MH_SOURCE_DIR "/schema/main_db.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    auto db = dao::Database::open(dbPath(), dao::Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(file.readAll()));
    // Part names are joined by CRLF, and firstPartName is expected to answer the first of them.
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称], PaperWidthMM, PaperHeightMM, PartNames, "
                               "NumberCounter) VALUES ('01-A', '收据', 210, 297, ?, 'K00C0001')"),
                {QStringLiteral("存根\r\n记账\r\n回单")});
    db->close();
  }
  QString dbPath() const { return folder.file(QStringLiteral("mhpy_bill.pr2")); }
  int rowCount(const QString& code) const {
    auto db = dao::Database::open(dbPath());
    const int n = db->scalar(QStringLiteral("SELECT COUNT(*) FROM shuxing WHERE [隶属票种] = ?"), {code}).toInt();
    db->close();
    return n;
  }

  // Every field is set away from its default, and the mnemonic holds a quote, so a round trip
  // checks each column and the quoting.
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
  EXPECT_TRUE(store.saveBlocks(bill).isEmpty());

  const BillTemplate again = store.load(QStringLiteral("01-A"));
  ASSERT_EQ(again.count(), 2);
  EXPECT_EQ(again.block(1), bill.block(1));  // 26.45833 stays 26.45833, fonts, colour and flags too
  EXPECT_EQ(again.block(2), bill.block(2));
}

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
  // This drops the fourth block. With the extra duplicate row for block 2 in place, a correct save
  // must leave exactly three rows.
  bill.setBlocks(bill.blocks().mid(0, bill.count() - 1));  // the last block goes
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());
  ASSERT_TRUE(store.saveBlocks(bill).isEmpty());  // saving twice never multiplies rows
  EXPECT_EQ(rowCount(QStringLiteral("01-A")), 3);
  // Block 2 was sample(1), so its left must come back as 1 mm.
  EXPECT_EQ(store.load(QStringLiteral("01-A")).block(2).left.mm(), 1.0);
}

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
  bill.block(1).setRectMm(QRectF(99, 99, 9, 9));
  const QStringList errors = store.saveBlocks(bill);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.first().startsWith(QStringLiteral("[字块2]")));
  // Block 1 is written before block 2. Its left still being 1 mm rather than 99 shows that the
  // whole save is undone.
  EXPECT_EQ(store.load(QStringLiteral("01-A")).block(1).left.mm(), 1.0);  // block 1 rolled back
}

TEST_F(BillTemplateStoreTest, UnknownStatisticRoleOpensAsOrdinaryWithOneWarning) {
  auto db = dao::Database::open(dbPath());
  // Rows are inserted out of order, with roles 'x', NULL and '1'. Only 'x' is unknown, so it gives
  // the single warning. Block 3 has no font set and reads back the defaults.
  db->execute(QStringLiteral("INSERT INTO shuxing ([字块序号], [隶属票种], StatRole) VALUES (1, '01-A', 'x'), "
                             "(5, '01-A', NULL), (3, '01-A', '1')"));
  db->close();
  QStringList warnings;
  const BillTemplate bill = BillTemplateStore(dbPath()).load(QStringLiteral("01-A"), &warnings);
  ASSERT_EQ(bill.count(), 3);  // numbers 1, 3, 5 close up to 1..3
  EXPECT_EQ(bill.block(1).statRole, QStringLiteral("0"));
  EXPECT_EQ(bill.block(2).statRole, QStringLiteral("1"));
  EXPECT_EQ(bill.block(3).statRole, QStringLiteral("0"));  // Null: an ordinary block, no warning
  EXPECT_EQ(bill.block(3).fontFace, QStringLiteral("宋体"));
  EXPECT_EQ(bill.block(3).fontPoints, 10.0);
  EXPECT_EQ(warnings.size(), 1);
}

TEST_F(BillTemplateStoreTest, CodesAreBoundNeverSpliced) {
  BillTemplateStore store(dbPath());
  BillTemplate bill;
  // The code holds a quote. The count of zero rows under '01-A' shows that nothing was written to
  // the shortened code.
  bill.code = QStringLiteral("01-'X");
  bill.addBlock(sample(3));
  EXPECT_TRUE(store.saveBlocks(bill).isEmpty());
  EXPECT_EQ(store.load(QStringLiteral("01-'X")).count(), 1);
  EXPECT_EQ(rowCount(QStringLiteral("01-A")), 0);
}

}  // namespace
