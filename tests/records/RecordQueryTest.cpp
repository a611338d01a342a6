// Record queries: conditions compiled only into what the record database can answer, and run on stored records
// with every operator, bound values and wildcards.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "records/RecordQuery.h"
#include "records/RecordGridPages.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

QList<dao::ColumnInfo> columns() {
  return {dao::describeColumn("ID", "INTEGER"), dao::describeColumn("第1列", "TEXT(250)"),
          dao::describeColumn("第2列", "DATE"), dao::describeColumn("第3列", "DOUBLE")};
}

QueryCondition when(int block, QueryOperator op, const char* value, QueryJoin join = QueryJoin::And) {
  return {join, block, op, QString::fromUtf8(value)};
}

using Op = QueryOperator;

TEST(RecordQueryCompileTest, RefusesWhatTheRecordDatabaseCannotAnswer) {
  struct Case {
    QueryCondition condition;
    const char* error;
  } cases[] = {
      {when(9, Op::Equal, "x"), "查询条件中的【第9列】在记录数据库中没有列"},
      {when(0, Op::Equal, "x"), "查询条件中的【第0列】在记录数据库中没有列"},
      {when(1, static_cast<QueryOperator>(42), "x"), "查询条件中【第1列】的比较方式无效"},
      {when(3, Op::Like, "1*"), "【第3列】设定的是数字型，不允许指定“类似于”"},
      {when(3, Op::Equal, "  "), "【第3列】作为时间、数字依据的东东不能是空白"},
      {when(3, Op::Equal, "12元"), "【第3列】请输入数字！"},
      {when(2, Op::Equal, ""), "【第2列】作为时间、数字依据的东东不能是空白"},
      {when(2, Op::Like, "2020*"), "【第2列】时间格式为：2012/2/9"},
  };
  for (const Case& c : cases) {
    // A refused condition after a good one: nothing of the good one is left.
    const CompiledQuery q = CompileRecordQuery({{when(1, Op::Equal, "a"), c.condition}}, columns());
    EXPECT_EQ(q.error, QString::fromUtf8(c.error));
    EXPECT_TRUE(q.where.isEmpty());
    EXPECT_TRUE(q.params.isEmpty());
  }
}

TEST(RecordQueryCompileTest, OperatorsAreReadOnlyFromTheFixedList) {
  EXPECT_EQ(QueryOperatorFromText(" = "), Op::Equal);
  EXPECT_EQ(QueryOperatorFromText(" LIKE "), Op::Like);
  EXPECT_EQ(QueryOperatorFromText(">="), Op::GreaterOrEqual);
  EXPECT_EQ(QueryOperatorFromText("<="), Op::LessOrEqual);
  for (const char* bad : {"<>", "==", "=1 OR 1", "drop", ""}) EXPECT_FALSE(QueryOperatorFromText(bad)) << bad;
  EXPECT_EQ(QueryOperatorText(Op::Like), "like");
}

class RecordQueryStoreTest : public RecordFixture {};

// Every operator on each kind of column, by the records it finds: values are
// read as the column reads them (dates in any typed form, numbers with
// thousands separators) and bound, so quotes and "%" are only text.
TEST_F(RecordQueryStoreTest, EveryOperatorAndValueKindFindsItsRecords) {
  setBlocks({{"名称", "0"}, {"日期", "1"}, {"金额", "2"}});
  buildEmpty();
  const char* rows[][3] = {{"张三", "2020-02-18", "1234.5"}, {"ob'rien%_1", "2021-06-01", "2000"},
                           {"m2", "2020-02-09", "-0.36"},    {"", "2024-01-05", "-1"},
                           {"a", "2024-01-05", "2"},         {"ob'rien%x1", "", ""}};
  QVector<qint64> id{0};  // id[k] = the ID of row k (1..6)
  for (const auto& r : rows) id << RecordWriter(store()).save(bill.tpl, record({r[0], r[1], r[2]}));
  struct Case {
    QVector<QueryCondition> conditions;
    QVector<int> found;  // rows, ascending
  } cases[] = {
      {{}, {1, 2, 3, 4, 5, 6}},
      {{when(1, Op::Equal, "张三")}, {1}},
      {{when(1, Op::Like, "ob'*%_?")}, {2}},  // "%" and "_" match only themselves
      {{when(1, Op::Greater, "m")}, {1, 2, 3, 6}},
      {{when(1, Op::Equal, "")}, {4}},  // an empty block is stored as nothing
      {{when(2, Op::GreaterOrEqual, "2020/02/18")}, {1, 2, 4, 5}},
      {{when(2, Op::Like, "2020/2/9")}, {3}},
      {{when(3, Op::Less, "1,234.5")}, {3, 4, 5}},
      {{when(3, Op::LessOrEqual, "-0.36")}, {3, 4}},
      {{when(1, Op::Equal, "a"), when(3, Op::Greater, "1"), when(2, Op::Equal, "2024-1-5", QueryJoin::Or)}, {4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conditions.isEmpty() ? std::string("no condition") : c.conditions[0].value.toStdString());
    QVector<qint64> expected;
    for (const int row : c.found) expected << id[row];
    QVector<qint64> found = RecordGridPages(store()).idsUnder({c.conditions, RecordOrder::OldestFirst});
    EXPECT_EQ(found, expected);
  }
  EXPECT_EQ(RecordGridPages(store()).idsUnder({{}, RecordOrder::NewestFirst}), (QVector<qint64>{id[6], id[5], id[4], id[3], id[2], id[1]}));
}

// The compiled queries run against stored records: quotes, "%" and "_"
// match themselves, "*" and "?" are the wildcards, "and" binds before "or".
TEST_F(RecordQueryStoreTest, StoredRecordsAreMatchedAsTyped) {
  setBlocks({{"名称", "0"}, {"日期", "1"}, {"金额", "2"}});
  buildEmpty();
  const char* rows[][3] = {{"O'Brien", "2024-01-05", "10"}, {"100%", "2024-02-01", "20"},
                           {"100x", "2024-03-01", "30"},    {"a_b", "", "40"},
                           {"axb", "2024-01-05", ""},       {"", "2023-12-31", "5"}};
  for (const auto& r : rows) RecordWriter(store()).save(bill.tpl, record({r[0], r[1], r[2]}));
  struct Case {
    QVector<QueryCondition> conditions;
    int expected;
  } cases[] = {
      {{when(1, Op::Equal, "O'Brien")}, 1},
      {{when(1, Op::Equal, "o'brien")}, 1},  // text compares without regard to case
      {{when(1, Op::Like, "*%*")}, 1},
      {{when(1, Op::Like, "100*")}, 2},
      {{when(1, Op::Like, "a_b")}, 1},
      {{when(1, Op::Like, "a?b")}, 2},
      {{when(1, Op::Equal, "")}, 1},
      {{when(2, Op::Equal, "2024/1/5")}, 2},
      {{when(2, Op::Less, "2024-02-01")}, 3},
      {{when(3, Op::GreaterOrEqual, "20")}, 3},
      {{when(3, Op::Greater, "25"), when(1, Op::Equal, "axb", QueryJoin::Or), when(2, Op::Less, "2024-01-01")}, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(store().count({c.conditions}), c.expected) << c.conditions[0].value.toStdString();
  EXPECT_THROW(store().count({{when(7, Op::Equal, "x")}}), dao::Error);
}

}  // namespace
