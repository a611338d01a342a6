// The record database's rows: values stored by their column's type, records by ids and grid rows, failed
// updates, photos keyed by block, and the history lookup, also while another program holds the file.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "OtherProgram.h"
#include "RecordFixture.h"
#include "common/DbFiles.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoTypes.h"
#include "records/HistoryLookup.h"
#include "records/RecordsAtRows.h"
#include "records/RecordGridPages.h"
#include "records/RecordPhotos.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

class RecordStoreTest : public RecordFixture {};

TEST_F(RecordStoreTest, ValuesAreStoredByTheirColumnsTypeAndComeBackAsTyped) {
  setBlocks({{"名称", "0"}, {"日期", "1.时间依据"}, {"金额", "2"}, {"备注", "0"}});
  buildEmpty();
  auto db = dao::Database::open(recordDb());
  QStringList types;
  for (const auto& c : db->columns(QStringLiteral("pj_rec"))) types << c.name + ':' + c.declaredType;
  db->close();
  EXPECT_EQ(types.join(' '), "ID:INTEGER 第1列:TEXT(250) 第2列:DATE 第3列:DOUBLE 第4列:TEXT(250)");

  const qint64 id = RecordWriter(store()).save(bill.tpl, record({"O'Brien 公司", "2024/1/5", "1,234.50", "备'注"}));
  EXPECT_GT(id, 0);
  EXPECT_EQ(stored("SELECT typeof([第3列]) || ':' || [第3列] FROM pj_rec WHERE ID=?", {id}).toString(), "real:1234.5");
  EXPECT_EQ(stored("SELECT [第2列] FROM pj_rec WHERE ID=?", {id}).toString(), "2024-01-05");
  const BillRecord back = store().recordById(id);
  EXPECT_EQ(back.id, id);
  EXPECT_EQ(back.texts, QVector<QString>({"O'Brien 公司", "2024-01-05", "1234.5", "备'注"}));

  // An emptied block is saved empty, not left at its old value.
  RecordWriter(store()).save(bill.tpl, record({"O'Brien 公司", "", "", "新"}, id));
  EXPECT_TRUE(stored("SELECT [第3列] IS NULL AND [第2列] IS NULL FROM pj_rec WHERE ID=?", {id}).toBool());
  EXPECT_EQ(store().recordById(0).texts, QVector<QString>({"O'Brien 公司", "", "", "新"}));
}

// A batch's records read by one statement come back in the order asked,
// each as recordById gives it, a missing one empty, a repeated one twice.
TEST_F(RecordStoreTest, RecordsByIdsComeBackInTheOrderAskedAsEachAlone) {
  setBlocks({{"名称", "0"}, {"金额", "2"}});
  buildEmpty();
  const qint64 a = RecordWriter(store()).save(bill.tpl, record({"甲公司", "12.5"}));
  const qint64 b = RecordWriter(store()).save(bill.tpl, record({"乙公司", ""}));
  const QVector<BillRecord> read = store().recordsByIds({b, a + b + 10, a, b});
  ASSERT_EQ(read.size(), 4);
  EXPECT_EQ(read[0].id, b);
  EXPECT_EQ(read[0].texts, QVector<QString>({"乙公司", ""}));
  EXPECT_EQ(read[1].id, 0);
  EXPECT_TRUE(read[1].texts.isEmpty());
  EXPECT_EQ(read[2].id, a);
  EXPECT_EQ(read[2].texts, QVector<QString>({"甲公司", "12.5"}));
  EXPECT_EQ(read[3].id, b);
  EXPECT_EQ(read[3].texts, store().recordById(b).texts);
  EXPECT_TRUE(store().recordsByIds({}).isEmpty());
}

// Grid rows read together: a row without a record and a record deleted since
// the grid was filled come back as none, the others in row order.
TEST_F(RecordStoreTest, RecordsAtRowsFollowTheGridsRows) {
  setBlocks({{"名称", "0"}});
  buildEmpty();
  const qint64 a = RecordWriter(store()).save(bill.tpl, record({"甲"}));
  const qint64 b = RecordWriter(store()).save(bill.tpl, record({"乙"}));
  const qint64 c = RecordWriter(store()).save(bill.tpl, record({"丙"}));
  store().deleteRecords({b});
  const QHash<int, qint64> grid{{3, c}, {4, b}, {5, 0}, {6, a}};  // row 7 is past the grid
  const auto rows = RecordsAtRows(store(), 3, 7, [&](int row) { return grid.value(row); });
  ASSERT_EQ(rows.size(), 5);
  ASSERT_TRUE(rows[0] && rows[3]);
  EXPECT_EQ(rows[0]->id, c);
  EXPECT_EQ(rows[0]->text(1), QStringLiteral("丙"));
  EXPECT_FALSE(rows[1]);
  EXPECT_FALSE(rows[2]);
  EXPECT_EQ(rows[3]->id, a);
  EXPECT_EQ(rows[3]->text(1), QStringLiteral("甲"));
  EXPECT_FALSE(rows[4]);
}

// Listing the IDs passes over the table with a small page cache and leaves
// the connection's cache as large as it was: a save or an import after it
// keeps its pages in memory instead of spilling them.
TEST_F(RecordStoreTest, ListingTheIdsLeavesTheConnectionsCacheAsItWas) {
  setBlocks({{"名称", "0"}});
  buildEmpty();
  RecordStore listing = store();
  QVector<qint64> saved;
  for (const char* name : {"甲", "乙", "丙"}) saved.prepend(RecordWriter(listing).save(bill.tpl, record({name})));
  listing.connection().execute(QStringLiteral("PRAGMA cache_size=-3000"));
  EXPECT_EQ(RecordGridPages(listing).idsUnder({}), saved);
  EXPECT_EQ(listing.connection().scalar(QStringLiteral("PRAGMA cache_size")).toInt(), -3000);
}

TEST_F(RecordStoreTest, AValueThatDoesNotFitNamesItsBlockAndNothingIsWritten) {
  setBlocks({{"名称", "0"}, {"金额", "2"}, {"日期", "1"}});
  buildEmpty();
  PhotoChange photo{PhotoChange::Action::Store, 1, 1, QStringLiteral("p1"), QByteArray("jpeg")};
  struct Case { const char* amount; const char* date; const char* named; } cases[] = {
      {"12元", "2024-01-05", "字块2【金额】"},
      {"12", "明天", "字块3【日期】"},
  };
  for (const auto& c : cases) {
    try {
      RecordWriter(store()).save(bill.tpl, record({"a", c.amount, c.date}), {photo});
      ADD_FAILURE() << c.named;
    } catch (const dao::Error& e) {
      EXPECT_TRUE(e.description().startsWith(QString::fromUtf8(c.named))) << e.description().toStdString();
    }
  }
  EXPECT_EQ(stored("SELECT COUNT(*) FROM pj_rec").toInt(), 0);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM photo").toInt(), 0);
  const QString tooLong(251, u'长');
  EXPECT_THROW(RecordWriter(store()).save(bill.tpl, record({tooLong.toUtf8().constData(), "1", ""})), dao::Error);
}

TEST_F(RecordStoreTest, AnUpdateThatFindsNoRowIsAFailure) {
  setBlocks({{"名称", "0"}});
  buildEmpty();
  EXPECT_THROW(RecordWriter(store()).save(bill.tpl, record({"x"}, 42)), dao::Error);
  EXPECT_EQ(stored("SELECT COUNT(*) FROM pj_rec").toInt(), 0);
}

TEST_F(RecordStoreTest, PhotosBelongToTheirRecordAndAreKeyedByBlock) {
  setBlocks({{"名称", "0"}, {"照片", "0", "F/1/p1"}, {"印章", "0", "F/1/p2"}});
  buildEmpty();
  const qint64 a = RecordWriter(store()).save(bill.tpl, record({"甲", "", ""}),
                                {{PhotoChange::Action::Store, 3, 2, "p2", QByteArray("seal-a")}});
  const qint64 b = RecordWriter(store()).save(bill.tpl, record({"乙", "", ""}));
  EXPECT_EQ(RecordPhotos(store()).ofRecord(a), (QMap<int, QByteArray>{{3, "seal-a"}}));
  EXPECT_TRUE(RecordPhotos(store()).ofRecord(b).isEmpty());
  EXPECT_EQ(stored("SELECT [图号] || '/' || [字段号] FROM photo").toString(), "2/3");

  // A new picture replaces the record's old one; removing leaves no row.
  RecordWriter(store()).save(bill.tpl, record({"甲", "", ""}, a), {{PhotoChange::Action::Store, 3, 2, "p2", QByteArray("seal-b")}});
  EXPECT_EQ(RecordPhotos(store()).ofRecord(a).value(3), "seal-b");
  EXPECT_EQ(stored("SELECT COUNT(*) FROM photo").toInt(), 1);
  RecordWriter(store()).save(bill.tpl, record({"甲", "", ""}, a), {{PhotoChange::Action::Remove, 3, 2, "p2", {}}});
  EXPECT_EQ(stored("SELECT COUNT(*) FROM photo").toInt(), 0);
}

TEST_F(RecordStoreTest, HistoryOffersTheTenNewestContainingValuesLiterally) {
  setBlocks({{"名称", "0"}, {"金额", "2"}});
  buildEmpty();
  for (int i = 1; i <= 12; ++i) RecordWriter(store()).save(bill.tpl, record({QString("客户%1").arg(i).toUtf8().constData(), ""}));
  for (const char* t : {"100%纯", "1000纯", "a_b", "axb", "axb"}) RecordWriter(store()).save(bill.tpl, record({t, "5"}));

  HistoryLookup lookup;
  const QString db = recordDb();
  auto values = [&](const char* typed) { return lookup.lookup(db, 1, 2, QString::fromUtf8(typed)).values; };
  const QStringList ten = values("客户");
  ASSERT_EQ(ten.size(), 10);
  EXPECT_EQ(ten.first(), "客户12");
  EXPECT_EQ(ten.last(), "客户3");
  EXPECT_EQ(values("0%"), QStringList{"100%纯"});
  EXPECT_EQ(values("a_"), QStringList{"a_b"});
  EXPECT_EQ(values("xb"), QStringList({"axb", "axb"}));  // once per record
  EXPECT_EQ(values("x'y"), QStringList{});
  EXPECT_EQ(lookup.lookup(db, 2, 2, "5").values, QStringList({"5", "5", "5", "5", "5"}));
  EXPECT_TRUE(lookup.isConnected());  // one connection for the burst
  EXPECT_EQ(lookup.lookup(db, 1, 3, "a").status, HistoryLookup::Status::Mismatch);
  // A block removed from the bill leaves its column: the others still offer their values.
  EXPECT_EQ(lookup.lookup(db, 1, 1, "a_").values, QStringList{"a_b"});
  EXPECT_EQ(lookup.lookup(folder.file("none.dat"), 1, 2, "a").status, HistoryLookup::Status::NoDatabase);
  EXPECT_EQ(lookup.lookup(db, 1, 2, "").status, HistoryLookup::Status::NoDatabase);
}

// Another program holding the file under a write lock: each key's lookup
// gives up at once instead of waiting out the connection's usual wait, also
// when the connection has to be opened again (a backup or restore closed
// every connection, or the hold began before it was first opened); the
// connection keeps its usual wait for everything else, and the history
// comes back once the other program lets go.
TEST_F(RecordStoreTest, HistoryGivesUpAtOnceWhileAnotherProgramHoldsTheFile) {
  setBlocks({{"客户", "0"}, {"金额", "2"}});
  buildEmpty();
  RecordWriter(store()).save(bill.tpl, record({"客户甲", "5"}));
  enum class Connection { Open, ClosedByABackup, NeverOpened };
  for (const Connection c : {Connection::Open, Connection::ClosedByABackup, Connection::NeverOpened}) {
    SCOPED_TRACE(static_cast<int>(c));
    const RecordStore shared = store();
    HistoryLookup lookup;
    if (c != Connection::NeverOpened) {
      ASSERT_EQ(lookup.lookup(shared, 1, 2, "客户").values, QStringList{"客户甲"});
    }
    if (c == Connection::ClosedByABackup) CloseAllDatabases();

    mhtest::OtherProgram other(recordDb());
    ASSERT_TRUE(other.run("BEGIN EXCLUSIVE;"));
    for (int key = 0; key < 3; ++key) {
      QElapsedTimer clock;
      clock.start();
      EXPECT_EQ(lookup.lookup(shared, 1, 2, "客户").status, HistoryLookup::Status::Failed);
      EXPECT_LT(clock.elapsed(), 1000);  // the usual wait is 3 s
    }

    other.end();
    EXPECT_EQ(lookup.lookup(shared, 1, 2, "客户").values, QStringList{"客户甲"});
    EXPECT_EQ(shared.connection().busyWaitMs(), dao::Database::kBusyWaitMs);
  }
}

}  // namespace
