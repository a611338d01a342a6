// Grouped reports and cross-tabs over a small fixture, against cells worked
// out by hand; a saved scheme run again; stored schemes that were tampered
// with.
#include <gtest/gtest.h>

#include "OtherProgram.h"
#include "RecordFixture.h"
#include "records/ReportSchemeStore.h"
#include "reports/ReportComputation.h"
#include "reports/ReportConditionText.h"
#include "reports/ReportScheme.h"
#include "records/RecordAggregator.h"
#include "records/RecordWriter.h"

namespace mh::reports {
namespace {

using Rows = QVector<QStringList>;

QStringList L(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

class ReportComputationTest : public testing::RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"客户", "0"}, {"年度", "0"}, {"金额", "2"}, {"数量", "2"}, {"日期", "1"}});
    buildEmpty();
    // 客户, 年度, 金额, 数量, 日期; "" is an empty block.
    const RecordInsertResult r = RecordWriter(store()).insertMany(QVector<QVariantList>{
        {"甲", "2023", "100", "1", "2023-01-05"},
        {"甲", "2023", "50", "", "2023-02-01"},
        {"甲", "2024", "", "3", "2024-03-01"},
        {"乙", "2024", "20", "2", "2024-01-01"},
        {"乙", "", "30", "4", "2024-05-01"},
        {"", "2023", "5", "1", "2023-06-01"},
    });
    ASSERT_TRUE(r.ok());
  }

  ReportGrid run(const ReportScheme& scheme, const QStringList& mnemonics = {}) {
    const ReportOutcome out =
        ComputeReport(recordDb(), QStringLiteral("01-A"), scheme, QStringLiteral("客户"), mnemonics);
    EXPECT_TRUE(out.ok()) << out.error.toStdString();
    return out.grid;
  }

  static ReportScheme grouped(AggregateFunction f, QVector<AggregateFunction> extra, QVector<int> values) {
    ReportScheme s;
    s.rowBlock = 1;
    s.function = f;
    s.extraFunctions = std::move(extra);
    s.valueBlocks = std::move(values);
    return s;
  }
  static ReportScheme crossTab(AggregateFunction f) {
    ReportScheme s;
    s.rowBlock = 1;
    s.columnBlock = 2;
    s.function = f;
    s.valueBlocks = {3};
    return s;
  }
};

// Empty 金额 counts as 0; the group of the empty 客户 comes first, then the
// keys in the store's order (乙 U+4E59 before 甲 U+7532).
TEST_F(ReportComputationTest, GroupedReportGivesEveryFunctionWithEmptyValuesAsZero) {
  using F = AggregateFunction;
  const ReportGrid grid = run(grouped(F::Max, {F::Min, F::Count, F::Average, F::Sum}, {3}));
  EXPECT_EQ(grid.headers, L({"客户", "最大", "最小", "总数", "平均", "合计"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "5", "5", "1", "5", "5"}), L({"乙", "30", "20", "2", "25", "50"}),
                             L({"甲", "100", "0", "3", "50", "150"})}));

  const struct {
    F function;
    QStringList column;  // "", 乙, 甲
  } alone[] = {{F::Max, L({"5", "30", "100"})},
               {F::Min, L({"5", "20", "0"})},
               {F::Count, L({"1", "2", "3"})},
               {F::Average, L({"5", "25", "50"})},
               {F::Sum, L({"5", "50", "150"})}};
  for (const auto& c : alone) {
    const ReportGrid g = run(grouped(c.function, {}, {3}));
    ASSERT_EQ(g.rows.size(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(g.rows[r][1], c.column[r]) << FunctionKeyword(c.function).toStdString();
    EXPECT_EQ(g.headers[1], FunctionColumnCaption(c.function));
  }
}

TEST_F(ReportComputationTest, SeveralValueBlocksTakeTheirMnemonicsAsCaptions) {
  const ReportGrid grid = run(grouped(AggregateFunction::Sum, {}, {3, 4}), L({"金]额", "数量"}));
  EXPECT_EQ(grid.headers, L({"客户", "金]额", "数量"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "5", "1"}), L({"乙", "50", "6"}), L({"甲", "150", "4"})}));
}

// Headings sorted, the empty 年度 as "<>" first; a cell without records is
// empty, a cell whose records hold no 金额 is 0.
TEST_F(ReportComputationTest, CrossTabCellsMatchTheHandCount) {
  ReportGrid grid = run(crossTab(AggregateFunction::Sum));
  EXPECT_EQ(grid.headers, L({"客户", "<>", "2023", "2024"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "", "5", ""}), L({"乙", "30", "", "20"}), L({"甲", "", "150", "0"})}));

  grid = run(crossTab(AggregateFunction::Count));
  EXPECT_EQ(grid.rows, (Rows{L({"", "", "1", ""}), L({"乙", "1", "", "1"}), L({"甲", "", "2", "1"})}));

  // Filtered by 数量 >= 2: 甲/2024 (金额 empty), 乙/2024 and 乙/<>.
  ReportScheme filtered = crossTab(AggregateFunction::Sum);
  filtered.condition.conditions = {QueryCondition{QueryJoin::And, 4, QueryOperator::GreaterOrEqual, "2"}};
  grid = run(filtered);
  EXPECT_EQ(grid.headers, L({"客户", "<>", "2024"}));
  EXPECT_EQ(grid.rows, (Rows{L({"乙", "30", "20"}), L({"甲", "", "0"})}));
}

// Headings of a number block are ordered as numbers: 9 before 10.
TEST_F(ReportComputationTest, CrossTabHeadingsOfNumbersSortByValue) {
  ASSERT_TRUE(RecordWriter(store()).insertMany(QVector<QVariantList>{{"丙", "2024", "7", "10", "2024-07-01"},
                                                       {"丙", "2024", "8", "9", "2024-08-01"}})
                  .ok());
  ReportScheme byCount = crossTab(AggregateFunction::Sum);
  byCount.columnBlock = 4;
  const ReportGrid grid = run(byCount);
  EXPECT_EQ(grid.headers, L({"客户", "<>", "1", "2", "3", "4", "9", "10"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "", "5", "", "", "", "", ""}), L({"丙", "", "", "", "", "", "8", "7"}),
                             L({"乙", "", "", "20", "", "30", "", ""}), L({"甲", "50", "100", "", "0", "", "", ""})}));
}

// Text blocks compare without regard to case: a customer typed "acme",
// "ACME" and "Acme" is one group, a row of its own in the cross-tab and one
// heading when it gives the columns, as in the grouped report. The label is
// one of the spellings, so labels are compared in lower case.
TEST_F(ReportComputationTest, CrossTabGroupsKeysThatDifferInCaseAsTheGroupedReportDoes) {
  ASSERT_TRUE(RecordWriter(store())
                  .insertMany(QVector<QVariantList>{{"acme", "Q1", "10", "1", "2024-01-01"},
                                                    {"ACME", "q1", "20", "1", "2024-01-02"},
                                                    {"Acme", "Q2", "5", "1", "2024-04-01"},
                                                    {"acme", "q2", "1", "1", "2024-04-02"},
                                                    {"ACME", "Q2", "2", "1", "2024-04-03"}})
                  .ok());
  const auto lowered = [](ReportGrid grid) {
    for (QString& h : grid.headers) h = h.toLower();
    for (QStringList& row : grid.rows) row[0] = row[0].toLower();
    return grid;
  };
  const ReportGrid grouped = lowered(run(this->grouped(AggregateFunction::Sum, {}, {3})));
  EXPECT_EQ(grouped.rows, (Rows{L({"", "5"}), L({"acme", "38"}), L({"乙", "50"}), L({"甲", "150"})}));

  ReportGrid grid = lowered(run(crossTab(AggregateFunction::Sum)));
  EXPECT_EQ(grid.headers, L({"客户", "<>", "2023", "2024", "q1", "q2"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "", "5", "", "", ""}), L({"acme", "", "", "", "30", "8"}),
                             L({"乙", "30", "", "20", "", ""}), L({"甲", "", "150", "0", "", ""})}));

  ReportScheme byYear = crossTab(AggregateFunction::Count);
  byYear.rowBlock = 2;
  byYear.columnBlock = 1;
  grid = lowered(run(byYear));
  EXPECT_EQ(grid.headers, L({"客户", "<>", "acme", "乙", "甲"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "", "", "1", ""}), L({"2023", "1", "", "", "2"}), L({"2024", "", "", "1", "1"}),
                             L({"q1", "", "2", "", ""}), L({"q2", "", "3", "", ""})}));
}

// An empty text and no value at all (as another program may write it) are
// one group, in the grouped report and in both directions of a cross-tab:
// never two blank row labels or two "<>" headings. Only A to Z fold: Ä/ä
// and the full-width Ａ/ａ are groups of their own, which show apart.
TEST_F(ReportComputationTest, EmptyAndMissingKeysAreOneGroupAndOnlyAToZFoldCase) {
  mhtest::OtherProgram other(recordDb());
  ASSERT_TRUE(other.run("INSERT INTO pj_rec ([第1列], [第2列], [第3列]) VALUES "
                        "(NULL, '2023', 1), ('', NULL, 2), (NULL, '', 4), ('乙', NULL, 8), ('乙', '', 16), "
                        "('Ä', '2023', 1), ('ä', '2023', 1), ('Ａ', '2023', 1), ('ａ', '2023', 1);"));
  other.end();
  const ReportGrid grouped = run(this->grouped(AggregateFunction::Sum, {}, {3}));
  // "": the fixture's 5 and 1 + 2 + 4; keys in the store's order, by their
  // UTF-8 bytes (Ä C3 84, ä C3 A4, 乙 E4, 甲 E7, Ａ EF BC, ａ EF BD).
  EXPECT_EQ(grouped.rows, (Rows{L({"", "12"}), L({"Ä", "1"}), L({"ä", "1"}), L({"乙", "74"}), L({"甲", "150"}),
                                L({"Ａ", "1"}), L({"ａ", "1"})}));

  const ReportGrid grid = run(crossTab(AggregateFunction::Sum));
  EXPECT_EQ(grid.headers, L({"客户", "<>", "2023", "2024"}));
  EXPECT_EQ(grid.rows, (Rows{L({"", "6", "6", ""}), L({"Ä", "", "1", ""}), L({"ä", "", "1", ""}),
                             L({"乙", "54", "", "20"}), L({"甲", "", "150", "0"}), L({"Ａ", "", "1", ""}),
                             L({"ａ", "", "1", ""})}));

  // The years as rows, the customers as headings.
  ReportScheme byYear = crossTab(AggregateFunction::Sum);
  byYear.rowBlock = 2;
  byYear.columnBlock = 1;
  const ReportGrid turned = run(byYear);
  EXPECT_EQ(turned.headers, L({"客户", "<>", "Ä", "ä", "乙", "甲", "Ａ", "ａ"}));
  EXPECT_EQ(turned.rows, (Rows{L({"", "6", "", "", "54", "", "", ""}), L({"2023", "6", "1", "1", "", "150", "1", "1"}),
                               L({"2024", "", "", "", "20", "0", "", ""})}));
}

// Averages divide the exact sum of the amounts: the seven amounts of 平均
// add up to 42274431.68, a seventh of it is 6039204.525714285714..., shown
// to 15 digits as 6039204.52571429. Adding the seven doubles one by one and
// dividing gives 6039204.52571428 (worked out with Python's Decimal).
TEST_F(ReportComputationTest, AverageIsTheExactSumDividedByTheCount) {
  QVector<QVariantList> amounts;
  for (const char* a : {"1005850.58", "9483022.50", "6778500.51", "6712236.13", "8178612.81", "6818312.07",
                        "3297897.08"})
    amounts.push_back({"平均", "2025", a, "1", "2025-01-01"});
  ASSERT_TRUE(RecordWriter(store()).insertMany(amounts).ok());
  const ReportGrid grid = run(grouped(AggregateFunction::Average, {AggregateFunction::Sum}, {3}));
  ASSERT_EQ(grid.rows.size(), 4);
  EXPECT_EQ(grid.rows[2], L({"平均", "6039204.52571429", "42274431.68"}));  // 乙 U+4E59, 平 U+5E73, 甲 U+7532
  EXPECT_EQ(grid.rows[3], L({"甲", "50", "150"}));

  ReportScheme byYear = crossTab(AggregateFunction::Average);
  byYear.rowBlock = 1;
  byYear.columnBlock = 2;
  EXPECT_EQ(run(byYear).rows[2], L({"平均", "", "", "", "6039204.52571429"}));
}

TEST_F(ReportComputationTest, SavedSchemeRunsAgainToTheSameGrid) {
  const QList<dao::ColumnInfo> columns = store().recordColumns();
  ReportSchemeStore schemes(recordDb());
  struct Case {
    const char* name;
    ReportScheme scheme;
  };
  ReportScheme withCondition = grouped(AggregateFunction::Min, {AggregateFunction::Count, AggregateFunction::Sum}, {3});
  withCondition.condition.conditions = {QueryCondition{QueryJoin::And, 1, QueryOperator::Equal, "甲"},
                                        QueryCondition{QueryJoin::Or, 2, QueryOperator::Like, "O'2*"},
                                        QueryCondition{QueryJoin::Or, 5, QueryOperator::Greater, "2024-01-01"}};
  const Case cases[] = {{"分组", withCondition},
                        {"多项", grouped(AggregateFunction::Average, {}, {3, 4})},
                        {"交叉", crossTab(AggregateFunction::Max)}};
  for (const Case& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    ReportScheme shown = c.scheme;
    const ReportGrid first = run(shown, L({"金额", "数量"}));
    shown.captions = first.headers;
    const QString condition = FormatConditionText(shown.condition, columns);
    schemes.add(ToStoredScheme(name, shown, condition));

    const std::optional<StoredReportScheme> stored = schemes.find(name);
    ASSERT_TRUE(stored);
    const ParsedReportScheme parsed = ParseStoredScheme(*stored, columns);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.scheme, shown) << c.name;
    EXPECT_EQ(run(parsed.scheme), first) << c.name;
  }
  // What the stored texts say, as the condition dialog and the wizard write them.
  const std::optional<StoredReportScheme> g = schemes.find(QStringLiteral("分组"));
  EXPECT_EQ(g->condition,
            QStringLiteral("[第1列]  =  '甲'  or  [第2列]  like  'O''2*'  or  [第5列]  >  #2024-01-01#"));
  EXPECT_EQ(g->extraColumns, QStringLiteral(",COUNT(iif(isnull([第3列])=true,0,[第3列])) AS 总数"
                                            ",SUM(iif(isnull([第3列])=true,0,[第3列])) AS 合计"));
  EXPECT_EQ(g->columnField, QStringLiteral("0"));
  EXPECT_EQ(schemes.find(QStringLiteral("多项"))->valueFields, QStringLiteral("第3列\r\n第4列"));
  EXPECT_EQ(schemes.names(), L({"交叉", "分组", "多项"}));
  EXPECT_EQ(schemes.remove(QStringLiteral("交叉")), 1);
  EXPECT_FALSE(schemes.find(QStringLiteral("交叉")));
}

TEST_F(ReportComputationTest, TamperedStoredSchemeIsRefusedNamingIt) {
  const QList<dao::ColumnInfo> columns = store().recordColumns();
  const StoredReportScheme good{"月报", "第1列", "0", "SUM", "0", "第3列", "0", "客户\r\n合计"};
  ASSERT_TRUE(ParseStoredScheme(good, columns).ok());
  const auto tamper = [&](auto change) {
    StoredReportScheme s = good;
    change(s);
    return s;
  };
  const StoredReportScheme bad[] = {
      tamper([](auto& s) { s.rowField = "第1列] FROM pj_rec; DROP TABLE rpt; --"; }),
      tamper([](auto& s) { s.columnField = "第9列"; }),
      tamper([](auto& s) { s.function = "SUM(1)); DELETE FROM pj_rec; --"; }),
      tamper([](auto& s) { s.function = "sum"; }),
      tamper([](auto& s) { s.valueFields = "第1列"; }),  // a text block
      tamper([](auto& s) { s.extraColumns = ",SUM(iif(isnull([第3列])=true,0,[第3列])) AS 合计,(SELECT 1)"; }),
      tamper([](auto& s) { s.extraColumns = ",MAX(iif(isnull([第3列])=true,0,[第3列])) AS 最大"; }),  // before SUM
      tamper([](auto& s) { s.condition = "[第1列] = '甲' or 1=1"; }),
      tamper([](auto& s) { s.condition = "[第3列] = '5'"; }),  // a number between quotes
      tamper([](auto& s) { s.condition = "[第1列] = '甲"; }),
      tamper([](auto& s) { s.condition = "[第3列] > abc"; }),
  };
  for (const StoredReportScheme& s : bad) {
    const ParsedReportScheme parsed = ParseStoredScheme(s, columns);
    EXPECT_FALSE(parsed.ok()) << s.rowField.toStdString() << s.function.toStdString() << s.condition.toStdString();
    EXPECT_TRUE(parsed.error.startsWith(QStringLiteral("报表方案【月报】"))) << parsed.error.toStdString();
  }
}

TEST_F(ReportComputationTest, CancelledRunGivesNoGrid) {
  std::atomic_bool cancel{true};
  const ReportOutcome out =
      ComputeReport(recordDb(), QStringLiteral("01-A"), crossTab(AggregateFunction::Sum), "客户", {}, &cancel);
  EXPECT_TRUE(out.cancelled);
  EXPECT_TRUE(out.error.isEmpty());
  EXPECT_TRUE(out.grid.rows.isEmpty());
}

// A cancel reaches the database while it is still grouping: not one group
// is handed out, and nothing is thrown.
TEST_F(ReportComputationTest, CancelStopsTheQueryInsideTheDatabase) {
  QVector<QVariantList> many;
  for (int i = 0; i < 30000; ++i) many.push_back({QString::number(i % 997), QString::number(i % 7), i, 1, ""});
  ASSERT_TRUE(RecordWriter(store()).insertMany(many).ok());
  std::atomic_bool cancel{true};
  int groups = 0;
  EXPECT_NO_THROW(RecordAggregator(store()).aggregate(
      BuildAggregateRequest(crossTab(AggregateFunction::Sum)),
      [&](const AggregateRow&) {
        ++groups;
        return true;
      },
      &cancel));
  EXPECT_EQ(groups, 0);
}

}  // namespace
}  // namespace mh::reports
