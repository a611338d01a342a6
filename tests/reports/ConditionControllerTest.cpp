// The condition dialog's controller: the rows and their hints, the checks of dates and numbers, ticking rows,
// "and" before "or", quoted values, and blocks without a column kept from the grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "RecordFixture.h"
#include "reports/ConditionController.h"
#include "records/RecordGridPages.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

// A bill with a text, a date, a number and a second text block, its record
// database and five records.
class ConditionControllerTest : public RecordFixture {
 protected:
  // Role codes 0, 1 and 2 make the blocks text, date and number. The five saves run in order, and
  // the tests depend on that: found() returning {3, 4} means 甲乙 and 丙, and {5} means O'Brien.
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"客户", "0"}, {"日期", "1"}, {"金额", "2"}, {"备注", "0"}});
    buildEmpty();
    const char* rows[][3] = {{"甲", "2020/01/05", "10"},
                             {"乙", "2020/02/18", "20"},
                             {"甲乙", "2021/03/01", "30"},
                             {"丙", "2019/12/31", "5"},
                             {"O'Brien", "2020/06/01", "100"}};
    // Each record leaves the fourth block empty, so the fourth text column is never used as a
    // filter. O'Brien carries a single quote for the quoting test.
    for (const auto& r : rows) RecordWriter(store()).save(bill.tpl, record({r[0], r[1], r[2], ""}));
  }
  ConditionController controller() {
    QVector<ConditionBlock> blocks;
    // Blocks are numbered from 1, so entry 0 of the list is block 1. The controller also gets the
    // store's record columns, which lets it refuse a block that has no column.
    for (int i = 1; i <= bill.tpl.count(); ++i) blocks.append({bill.tpl.block(i).mnemonic, bill.tpl.block(i).role()});
    return ConditionController(blocks, store().recordColumns());
  }
  // IDs of the records the condition in force finds, ascending.
  QVector<qint64> found(const ConditionController& c) {
    EXPECT_TRUE(c.inForce());
    // The IDs are sorted before comparing, so the tests do not depend on the order the grid query
    // returns.
    QVector<qint64> ids = RecordGridPages(store()).idsUnder(ConditionQuery(*c.inForce()));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(ConditionControllerTest, StartsOnBlockOneAndBuildsAnEmptyTextCondition) {
  ConditionController c = controller();
  // Each caption is 第N列 followed by a dot and the block's mnemonic.
  EXPECT_EQ(c.fieldCaptions(), QStringList({"第1列.客户", "第2列.日期", "第3列.金额", "第4列.备注"}));
  EXPECT_EQ(c.hint(0), "'输入文字，可留白");
  EXPECT_FALSE(c.ticked(1));
  EXPECT_FALSE(c.inForce());
  // validateAndBuild returns nothing on success and a refusal otherwise. Row 0 starts on block 1,
  // a text block, where an empty value is allowed and yields = ''.
  EXPECT_FALSE(c.validateAndBuild());
  EXPECT_EQ(c.inForceText(), "[第1列]  =  ''");
}

TEST_F(ConditionControllerTest, HintsFollowTheBlocksRole) {
  ConditionController c = controller();
  // Field index 1 is the date block and 2 the amount block. The example in each hint changes with
  // the row, so the three rows are checked separately.
  c.chooseField(0, 1);
  EXPECT_EQ(c.hint(0), "#输入日期(如2020/02/18)，不可留白");
  c.chooseField(0, 2);
  EXPECT_EQ(c.hint(0), "输入数字(如0.36)，不可留白");
  c.setTicked(1, true);
  c.chooseField(1, 2);
  EXPECT_EQ(c.hint(1), "输入数字(如2560.21)，不可留白");
  c.setTicked(2, true);
  c.chooseField(2, 1);
  EXPECT_EQ(c.hint(2), "#输入日期(如2017/07/14)，不可留白");
}

TEST_F(ConditionControllerTest, LikeAppendsAStarOnTextAndIsRefusedOnNumbers) {
  ConditionController c = controller();
  c.setValue(0, QStringLiteral("甲"));
  // Operator index 1 is 类似于 and is accepted on text. Each time it is chosen another star is
  // appended, so two choices turn 甲 into 甲**.
  EXPECT_FALSE(c.chooseOperator(0, 1));
  EXPECT_FALSE(c.chooseOperator(0, 1));
  EXPECT_EQ(c.choices().parts[0].value, "甲**");
  c.chooseField(0, 2);
  c.chooseOperator(0, 0);
  // Once the number field is chosen and the operator is back at index 0, choosing 类似于 is refused
  // with row 0. The operator stays Equal.
  const auto refused = c.chooseOperator(0, 1);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "【第3列】设定的是数字型，不允许指定“类似于”");
  EXPECT_EQ(refused->title, "提醒");
  EXPECT_EQ(refused->row, 0);
  EXPECT_EQ(c.choices().parts[0].op, QueryOperator::Equal);
}

TEST_F(ConditionControllerTest, ChecksRefuseEmptyAndMalformedDatesAndNumbers) {
  const struct {
    int row;  // the failing row (the others pass)
    int field;
    const char* value;
    const char* message;
  } cases[] = {
      {0, 1, "", "作为时间、数字依据的东东不能是空白"},
      {0, 2, "", "作为时间、数字依据的东东不能是空白"},
      {1, 1, "2020/13/45", "时间格式为：2012/2/9"},
      {1, 1, "2020/1/1*", "时间格式为：2012/2/9"},  // 类似于 on a date
      {2, 2, "12元", "请输入数字！"},
      {2, 2, "1 or 1=1", "请输入数字！"},
  };
  for (const auto& t : cases) {
    // Each case starts from a fresh controller with rows 1 and 2 ticked. Only the failing row gets
    // a field and value; the other rows stay on block 1 with an empty text, which passes.
    ConditionController c = controller();
    c.setTicked(1, true);
    c.setTicked(2, true);
    c.chooseField(t.row, t.field);
    c.setValue(t.row, QString::fromUtf8(t.value));
    const auto refused = c.validateAndBuild();
    ASSERT_TRUE(refused) << t.value;
    EXPECT_EQ(refused->text, QString::fromUtf8(t.message));
    EXPECT_EQ(refused->row, t.row);
    EXPECT_FALSE(c.inForce());
  }
}

TEST_F(ConditionControllerTest, UntickingTwoDropsThreeAndTickingTwoAgainLeavesThreeOff) {
  ConditionController c = controller();
  c.setTicked(1, true);
  c.setTicked(2, true);
  EXPECT_TRUE(c.ticked(2));
  // Unticking row 1 also unticks row 2, and ticking row 1 again does not bring row 2 back. The
  // value typed into row 2 is left out of the text once row 2 is unticked.
  c.setTicked(1, false);
  EXPECT_FALSE(c.ticked(1));
  EXPECT_FALSE(c.ticked(2));
  c.setTicked(1, true);
  EXPECT_FALSE(c.ticked(2));
  c.setTicked(2, true);
  c.setValue(2, QStringLiteral("x"));
  c.setTicked(2, false);
  EXPECT_FALSE(c.validateAndBuild());
  EXPECT_EQ(c.inForceText(), "[第1列]  =  ''  and  [第1列]  =  ''");
}

// Trace with "and" first: 甲乙 matches 甲* and has 30 > 15, and 丙 is dated before 2020, giving {3,
// 4}. If "or" bound first, only 甲乙 would match, because 甲 has 10 and a 2020 date.
TEST_F(ConditionControllerTest, AndBindsBeforeOrOverThreeConditions) {
  ConditionController c = controller();
  c.setValue(0, QStringLiteral("甲"));
  c.chooseOperator(0, 1);  // 类似于: 甲*
  c.setTicked(1, true);
  c.chooseField(1, 2);
  c.chooseOperator(1, 3);  // 大于
  c.setValue(1, QStringLiteral("15"));
  c.setTicked(2, true);
  c.setJoin(2, QueryJoin::Or);
  c.chooseField(2, 1);
  c.chooseOperator(2, 4);  // 小于
  c.setValue(2, QStringLiteral("2020/01/01"));
  ASSERT_FALSE(c.validateAndBuild());
  EXPECT_EQ(c.inForceText(), "[第1列]  like  '甲*'  and  [第3列]  >  15  or  [第2列]  <  #2020/01/01#");
  // (甲* and > 15) or before 2020: 甲乙 (30) and 丙 (2019); 甲 has only 10.
  EXPECT_EQ(found(c), QVector<qint64>({3, 4}));
}

TEST_F(ConditionControllerTest, AQuotedValueFindsItsRecord) {
  ConditionController c = controller();
  c.setValue(0, QStringLiteral("O'Brien"));
  ASSERT_FALSE(c.validateAndBuild());
  // In the text the quote is doubled, and the search still finds the record whose value holds one
  // quote.
  EXPECT_EQ(c.inForceText(), "[第1列]  =  'O''Brien'");
  EXPECT_EQ(found(c), QVector<qint64>({5}));
}

TEST_F(ConditionControllerTest, ABlockWithoutAColumnNeverReachesTheGrid) {
  // A block added to the template after the record database was built.
  QVector<ConditionBlock> blocks{{"客户", StatisticRole::None},
                                 {"日期", StatisticRole::Date},
                                 {"金额", StatisticRole::Amount},
                                 {"备注", StatisticRole::None},
                                 {"新块", StatisticRole::None}};
  // There are five blocks but the store has only four columns. Block 5 is refused by
  // validateAndBuild rather than by chooseField, and nothing comes into force.
  ConditionController c(blocks, store().recordColumns());
  c.chooseField(0, 4);
  const auto refused = c.validateAndBuild();
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->text.contains("第5列")) << refused->text.toStdString();
  EXPECT_FALSE(c.inForce());
}

}  // namespace
