// Work on the stored records: deleting with their photos, removing duplicates, inserting many, streaming reads,
// aggregation, exact sums and averages, and grid rows that stay with their records across pages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QMap>

#include "RecordFixture.h"
#include "common/GridRowSource.h"
#include "records/RecordGridModel.h"
#include "records/DuplicateRemoval.h"
#include "records/RecordAggregator.h"
#include "records/RecordGridPages.h"
#include "records/RecordPhotos.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

// Blocks: 1 名称 (text), 2 日期 (date), 3 金额 (number), 4 类别 (text), 5 照片.
class RecordOperationsTest : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"名称", "0"}, {"日期", "1"}, {"金额", "2"}, {"类别", "0"}, {"照片", "0", "F/1/p1"}});
    buildEmpty();
  }
  qint64 add(std::initializer_list<const char*> texts, const char* photo = nullptr) {
    QVector<PhotoChange> photos;
    if (photo) photos.append({PhotoChange::Action::Store, 5, 1, QStringLiteral("p1"), QByteArray(photo)});
    return RecordWriter(store()).save(bill.tpl, record(texts), photos);
  }
  QVector<qint64> ids() const { return RecordGridPages(store()).idsUnder({{}, RecordOrder::OldestFirst}); }
  QStringList photoRows() const {
    auto db = dao::Database::open(recordDb());
    QStringList rows;
    for (auto rs = db->query("SELECT [票据记录号] || ':' || PhotoPicture FROM photo ORDER BY ID"); !rs.eof();
         rs.moveNext())
      rows << rs.text(0);
    db->close();
    return rows;
  }
  void stopDeletingRecord(qint64 id) {
    auto db = dao::Database::open(recordDb());
    db->execute(QStringLiteral("CREATE TRIGGER stop BEFORE DELETE ON pj_rec WHEN old.ID = %1 "
                               "BEGIN SELECT RAISE(ABORT, 'stopped'); END")
                    .arg(id));
    db->close();
  }
  QByteArray fileBytes() const {
    QFile f(recordDb());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
};

TEST_F(RecordOperationsTest, DeleteTakesTheRecordsAndTheirPhotosInOneTransaction) {
  const qint64 a = add({"甲", "", "1", ""}, "pa");
  const qint64 b = add({"乙", "", "2", ""}, "pb");
  const qint64 c = add({"丙", "", "3", ""}, "pc");
  // A photo row keyed "0" + b's number is not b's photo: the key is matched as text.
  auto db = dao::Database::open(recordDb());
  db->execute("INSERT INTO photo ([票据代码],[票据记录号],[字段号],PhotoPicture) VALUES ('01-A', ?, '5', 'other')",
              {QStringLiteral("0") + QString::number(b)});
  db->close();

  stopDeletingRecord(c);
  EXPECT_THROW(store().deleteRecords({a, c}), dao::Error);
  EXPECT_EQ(ids(), QVector<qint64>({a, b, c}));
  EXPECT_EQ(photoRows().size(), 4);

  auto drop = dao::Database::open(recordDb());
  drop->execute("DROP TRIGGER stop");
  drop->close();
  EXPECT_EQ(store().deleteRecords({b, 999}), 1);
  EXPECT_EQ(ids(), QVector<qint64>({a, c}));
  EXPECT_EQ(photoRows(), QStringList({QString("%1:pa").arg(a), QString("%1:pc").arg(c), QString("0%1:other").arg(b)}));
  EXPECT_EQ(RecordPhotos(store()).ofRecord(c).value(5), "pc");
}

TEST_F(RecordOperationsTest, RemovingDuplicatesKeepsTheLowestIdOfEachGroupAndDropsTheOthersPhotos) {
  const qint64 r1 = add({"甲", "2024-01-05", "12.5", ""}, "p1");
  const qint64 r2 = add({"乙", "", "3", "x"});
  add({"甲", "2024/1/5", "12.50", ""}, "p3");  // equal to r1 once stored
  add({"乙", "", "3", "x"});                   // empty dates are equal
  const qint64 r5 = add({"甲", "2024-01-05", "12.51", ""});
  add({"甲", "2024-01-05", "12.5", ""}, "p6");
  // Texts are compared exactly: letter case, trailing blanks and full-width
  // forms make different records.
  const qint64 r7 = add({"丙", "", "1", "ABC"});
  const qint64 r8 = add({"丙", "", "1", "abc"});
  const qint64 r9 = add({"丙", "", "1", "ABC "});
  const qint64 r10 = add({"丙", "", "1", "ＡＢＣ"});
  add({"丙", "", "1", "ABC"});

  stopDeletingRecord(6);
  const QByteArray before = fileBytes();
  EXPECT_THROW(DuplicateRemoval(store()).remove(), dao::Error);
  store().release();
  EXPECT_EQ(fileBytes(), before);  // a failure half way leaves everything as it was

  auto db = dao::Database::open(recordDb());
  db->execute("DROP TRIGGER stop");
  db->close();
  EXPECT_EQ(DuplicateRemoval(store()).remove(), 4);
  EXPECT_EQ(ids(), QVector<qint64>({r1, r2, r5, r7, r8, r9, r10}));
  EXPECT_EQ(photoRows(), QStringList{QString("%1:p1").arg(r1)});

  // Nothing repeats any more: nothing is written.
  const QByteArray after = fileBytes();
  EXPECT_EQ(DuplicateRemoval(store()).remove(), 0);
  store().release();
  EXPECT_EQ(fileBytes(), after);
}

TEST_F(RecordOperationsTest, InsertManyWritesAllRowsOrNoneAndNamesEveryBadCell) {
  const QVector<QVariantList> bad = {
      {"甲", "2024-1-5", "12.5", "a"},
      {"乙", "明天", "3", "b"},
      {"丙", "2024-02-01", "x", "c"},
      {"丁", "", "", "", "", "多余"},
  };
  const RecordInsertResult refused = RecordWriter(store()).insertMany(bad);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.inserted, 0);
  ASSERT_EQ(refused.failures.size(), 3);
  EXPECT_EQ(std::pair(refused.failures[0].row, refused.failures[0].block), std::pair(1, 2));
  EXPECT_EQ(std::pair(refused.failures[1].row, refused.failures[1].block), std::pair(2, 3));
  EXPECT_EQ(std::pair(refused.failures[2].row, refused.failures[2].block), std::pair(3, 6));
  EXPECT_TRUE(refused.failures[0].message.contains("明天")) << refused.failures[0].message.toStdString();
  EXPECT_EQ(store().count(), 0);

  int fed = 0;
  const RecordInsertResult cancelled = RecordWriter(store()).insertMany([&](QVariantList& row) {
    row = {"甲"};
    return ++fed < 3 ? RowFeed::Row : RowFeed::Cancel;
  });
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_EQ(store().count(), 0);

  const RecordInsertResult done =
      RecordWriter(store()).insertMany({{"甲", "2024年1月5日", "1,234.5", ""}, {"乙", QDate(2024, 2, 29), 7, "b"}});
  ASSERT_TRUE(done.ok());
  EXPECT_EQ(done.inserted, 2);
  EXPECT_EQ(stored("SELECT group_concat(ifnull([第1列],'-') || '|' || ifnull([第2列],'-') || '|' || "
                   "typeof([第3列]) || [第3列] || '|' || ifnull([第4列],'-'), ';') FROM pj_rec")
                .toString(),
            "甲|2024-01-05|real1234.5|-;乙|2024-02-29|real7.0|b");
}

TEST_F(RecordOperationsTest, StreamingReadHandsTypedValuesInGridOrder) {
  const qint64 a = add({"甲", "2024-01-05", "12.5", ""});
  const qint64 b = add({"乙", "", "3", "x"});
  auto db = dao::Database::open(recordDb());
  db->execute("UPDATE pj_rec SET [第2列]='2024-02-03 08:09:10' WHERE ID=?", {b});
  db->close();
  add({"丙", "2024-03-01", "", ""});

  QVector<qint64> seen;
  TypedRecord first;
  const qint64 handed = store().forEachRecord(
      {{{QueryJoin::And, 3, QueryOperator::GreaterOrEqual, QStringLiteral("1")}}}, [&](const TypedRecord& r) {
        if (seen.isEmpty()) first = r;
        seen << r.id;
        return true;
      });
  EXPECT_EQ(handed, 2);
  EXPECT_EQ(seen, QVector<qint64>({b, a}));  // newest first, as the grid lists them
  EXPECT_EQ(first.value(1), QVariant(QStringLiteral("乙")));
  EXPECT_EQ(first.value(2), QVariant(QDateTime(QDate(2024, 2, 3), QTime(8, 9, 10))));
  EXPECT_EQ(first.value(3).typeId(), QMetaType::Double);
  EXPECT_EQ(first.value(3).toDouble(), 3.0);

  const TypedRecord one = store().typedRecordById(a);
  EXPECT_EQ(one.value(2), QVariant(QDate(2024, 1, 5)));
  EXPECT_EQ(one.value(3), QVariant(12.5));
  EXPECT_FALSE(one.value(4).isValid());  // an empty block
  EXPECT_EQ(store().typedRecordById(999).id, 0);

  int visits = 0;
  EXPECT_EQ(store().forEachRecord({}, [&](const TypedRecord&) { return ++visits < 2; }), 2);
}

namespace {

// Every field of a cell as text: the cells of a row are reused for the next
// one, so a field the kind does not set must still hold nothing.
QString cellFields(const GridCell& c) {
  return QStringLiteral("%1|%2|%3|%4-%5-%6 %7:%8:%9|%10")
      .arg(int(c.kind))
      .arg(c.number)
      .arg(c.utf8 ? QString::fromUtf8(c.utf8, c.bytes) : c.bytes ? QStringLiteral("?") : QStringLiteral("-"))
      .arg(c.year)
      .arg(c.month)
      .arg(c.day)
      .arg(c.hour)
      .arg(c.minute)
      .arg(c.second)
      .arg(c.other.isValid() ? c.other.toString() : QStringLiteral("-"));
}

}  // namespace

// A date alone after a date and time, an empty block after a number and
// after a text: each cell is whole on its own, with nothing of the row
// before (an export once gave the date the time of the row above).
TEST_F(RecordOperationsTest, CellRowsCarryNothingFromTheRowBefore) {
  add({"乙", "2024-01-05", "", ""});
  const qint64 b = add({"甲", "", "12.5", "x"});
  auto db = dao::Database::open(recordDb());
  db->execute("UPDATE pj_rec SET [第2列]='2024-02-01 10:30:00' WHERE ID=?", {b});
  db->close();

  QStringList rows;
  store().forEachRecordCells({}, [&](const GridCell* cells, int count) {
    QStringList row;
    for (int c = 0; c < 4 && c < count; ++c) row << cellFields(cells[c]);
    rows << row.join(QStringLiteral(" / "));
    return true;
  });
  // Kinds: 0 empty, 1 number, 2 text, 3 date, 4 date and time.
  EXPECT_EQ(rows, QStringList({"2|0|甲|0-0-0 0:0:0|- / 4|0|-|2024-2-1 10:30:0|- / 1|12.5|-|0-0-0 0:0:0|- / "
                               "2|0|x|0-0-0 0:0:0|-",
                               "2|0|乙|0-0-0 0:0:0|- / 3|0|-|2024-1-5 0:0:0|- / 0|0|-|0-0-0 0:0:0|- / "
                               "0|0|-|0-0-0 0:0:0|-"}));
}

TEST_F(RecordOperationsTest, AggregationGroupsByRowAndColumnBlocksWithEmptyValuesAsZero) {
  add({"甲", "", "10", "A"});
  add({"甲", "", "5", "B"});
  add({"乙", "", "", "A"});
  add({"甲", "", "2.5", "A"});
  add({"乙", "", "4", "A"});

  QStringList grouped;
  RecordAggregator(store()).aggregate(
      {1, 0, {{AggregateFunction::Sum, 3}, {AggregateFunction::Count, 3}, {AggregateFunction::Average, 3}}, {}},
      [&](const AggregateRow& r) {
        grouped << r.rowKey.toString() + QString(":%1/%2/%3")
                                             .arg(r.values[0].toDouble())
                                             .arg(r.values[1].toDouble())
                                             .arg(r.values[2].toDouble());
        return true;
      });
  EXPECT_EQ(grouped, QStringList({"乙:4/2/2", "甲:17.5/3/5.83333"}));

  QStringList cross;
  RecordAggregator(store()).aggregate({1, 4, {{AggregateFunction::Max, 3}}, {{{QueryJoin::And, 3, QueryOperator::Less, "10"}}}},
                    [&](const AggregateRow& r) {
                      cross << r.rowKey.toString() + '/' + r.columnKey.toString() + '=' + r.values[0].toString();
                      return true;
                    });
  EXPECT_EQ(cross, QStringList({"乙/A=4", "甲/A=2.5", "甲/B=5"}));

  EXPECT_THROW(RecordAggregator(store()).aggregate({1, 0, {{AggregateFunction::Sum, 4}}, {}}, [](const AggregateRow&) { return true; }),
               dao::Error);
  EXPECT_THROW(RecordAggregator(store()).aggregate({9, 0, {{AggregateFunction::Sum, 3}}, {}}, [](const AggregateRow&) { return true; }),
               dao::Error);
}

// Amounts are stored as doubles; a total adds them as the decimals typed.
TEST_F(RecordOperationsTest, SumsAddTheAmountsAsTheDecimalsTyped) {
  // 甲: 12345678.10, 12345679.10, ... 12345727.10, fifty amounts:
  // 50 x 12345678.10 + (0 + 1 + ... + 49) = 617283905.00 + 1225 = 617285130.00
  // (the doubles added one by one give 617285130.000001).
  for (int i = 0; i < 50; ++i) {
    const QByteArray amount = QByteArray::number(12345678 + i) + ".10";
    add({"甲", "", amount.constData(), ""});
  }
  // 乙: 0.1 + 0.2 + an empty amount = 0.3 (the doubles give 0.30000000000000004).
  add({"乙", "", "0.1", ""});
  add({"乙", "", "0.2", ""});
  add({"乙", "", "", ""});
  // 丙: decimals of different lengths, a sign and a large whole number:
  // 2000000000000 + 1234.5 + 0.125 - 0.005 = 2000000001234.62
  for (const char* amount : {"2000000000000", "1234.5", "0.125", "-0.005"}) add({"丙", "", amount, ""});

  QMap<QString, double> sums;
  RecordAggregator(store()).aggregate({1, 0, {{AggregateFunction::Sum, 3}}, {}}, [&](const AggregateRow& r) {
    sums[r.rowKey.toString()] = r.values[0].toDouble();
    return true;
  });
  EXPECT_EQ(sums.value("甲"), 617285130.0);
  EXPECT_EQ(sums.value("乙"), 0.3);
  EXPECT_EQ(sums.value("丙"), 2000000001234.62);
  EXPECT_EQ(RecordStore::valueText(sums.value("甲")), "617285130");
  EXPECT_EQ(RecordStore::valueText(sums.value("丙")), "2000000001234.62");
}

TEST_F(RecordOperationsTest, GridRowsStayWithTheirRecordsWhenOneIsDeletedUnderneath) {
  QVector<qint64> added;
  for (const char* name : {"一", "二", "三", "四"}) added << add({name, "", "", ""});
  RecordGridModel grid;
  QStringList failures;
  QObject::connect(&grid, &RecordGridModel::readFailed, [&](const QString& m) { failures << m; });
  grid.reload(recordDb(), {}, {"名称"});
  ASSERT_EQ(grid.recordCount(), 4);
  EXPECT_EQ(grid.cellText(2, 2), "三");

  store().deleteRecords({added[2]});
  grid.release();  // the page is read again
  EXPECT_EQ(grid.cellText(1, 2), "四");
  EXPECT_EQ(grid.cellText(2, 2), "");  // the deleted record's own row
  EXPECT_EQ(grid.cellText(3, 2), "二");
  EXPECT_EQ(grid.cellText(4, 2), "一");
  EXPECT_EQ(grid.idAtRow(3), added[1]);

  // A page that cannot be read is reported once, not shown as silent blanks.
  auto db = dao::Database::open(recordDb());
  db->execute("DROP TABLE pj_rec");
  db->close();
  grid.release();
  EXPECT_EQ(grid.cellText(1, 2), "");
  EXPECT_EQ(grid.cellText(4, 2), "");
  QCoreApplication::processEvents();
  ASSERT_EQ(failures.size(), 1);
  EXPECT_TRUE(failures[0].contains("pj_rec")) << failures[0].toStdString();
}


// The grid reads its rows a page (200 rows) at a time: every row on either
// side of a page boundary, and the last of a short page, shows its own
// record, and the ID and row lookups agree with the newest-first order. The
// IDs have gaps (every third record deleted) so a page spans more IDs than
// rows. Records are written with plain SQL; the expected texts are counted by
// hand: row r holds the r-th highest ID not divisible by 3.
TEST_F(RecordOperationsTest, GridRowsOnEitherSideOfAPageBoundaryShowTheirOwnRecords) {
  {
    auto db = dao::Database::open(recordDb());
    auto transaction = db->transaction();
    for (int id = 1; id <= 660; ++id)
      db->execute(QStringLiteral("INSERT INTO pj_rec (ID, [第1列]) VALUES (?, ?)"), {id, QStringLiteral("r%1").arg(id)});
    db->execute(QStringLiteral("DELETE FROM pj_rec WHERE ID % 3 = 0"));
    transaction.commit();
    db->close();
  }
  RecordGridModel grid;
  QStringList failures;
  QObject::connect(&grid, &RecordGridModel::readFailed, [&](const QString& m) { failures << m; });
  grid.reload(recordDb(), {}, {"名称"});
  ASSERT_EQ(grid.recordCount(), 440);  // 660 less the 220 multiples of 3
  // Newest first, skipping the multiples of 3: 659, 658, 656, 655, ... Row r
  // (1-based) is ID 660 - r - (r - 1) / 2 (counted with Python):
  const struct {
    int row;
    qint64 id;
  } rows[] = {{1, 659}, {2, 658}, {3, 656}, {199, 362}, {200, 361}, {201, 359},
              {399, 62},  {400, 61},  {401, 59},  {439, 2},   {440, 1}};
  for (const auto& r : rows) {
    EXPECT_EQ(grid.idAtRow(r.row), r.id) << "row " << r.row;
    EXPECT_EQ(grid.rowOfId(r.id), r.row) << "ID " << r.id;
    EXPECT_EQ(grid.cellText(r.row, 0), QString::number(r.row)) << "row " << r.row;
    EXPECT_EQ(grid.cellText(r.row, 1), QString::number(r.id)) << "row " << r.row;
    EXPECT_EQ(grid.cellText(r.row, 2), QStringLiteral("r%1").arg(r.id)) << "row " << r.row;
  }
  // Rows 1, 200 and 201 read two pages; row 440 the third.
  EXPECT_EQ(grid.loadedPages(), 3);
  // Through the view's own index (0-based rows) the same.
  EXPECT_EQ(grid.data(grid.index(199, 2)).toString(), "r361");
  EXPECT_EQ(grid.data(grid.index(200, 2)).toString(), "r359");
  // Outside the list: no ID, no row, no text.
  for (int row : {0, -1, 441}) {
    EXPECT_EQ(grid.idAtRow(row), 0) << row;
    EXPECT_EQ(grid.cellText(row, 2), "") << row;
  }
  for (qint64 id : {qint64(0), qint64(3), qint64(660), qint64(661)}) EXPECT_EQ(grid.rowOfId(id), 0) << id;
  QCoreApplication::processEvents();
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();
}

// An average divides the exact sum of the amounts as typed. The seven
// amounts add up to 42274431.68; a seventh is 6039204.525714285714...,
// 6039204.52571429 to 15 digits. The doubles added one by one and divided
// give 6039204.525714284... (both worked out with Python's Decimal).
TEST_F(RecordOperationsTest, AveragesDivideTheExactSumOfTheAmounts) {
  for (const char* amount : {"1005850.58", "9483022.50", "6778500.51", "6712236.13", "8178612.81", "6818312.07",
                             "3297897.08"})
    add({"平均", "", amount, ""});
  QMap<QString, QVariant> averages;
  RecordAggregator(store()).aggregate({1, 0, {{AggregateFunction::Average, 3}}, {}}, [&](const AggregateRow& r) {
    averages[r.rowKey.toString()] = r.values[0];
    return true;
  });
  EXPECT_EQ(averages.value("平均").toDouble(), 6039204.52571429);
  EXPECT_EQ(RecordStore::valueText(averages.value("平均").toDouble()), "6039204.52571429");
}

}  // namespace
