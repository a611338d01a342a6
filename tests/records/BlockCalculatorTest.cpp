// The automatic blocks computed from their auto modes: each mode, the notices it gives, empty sources, formulas
// that fail, statistic roles, the serial number and the design state that computes nothing.
#include <gtest/gtest.h>

#include "ChineseAmount.h"
#include "platform/ScriptedDialogs.h"
#include "records/BillBlocks.h"
#include "records/BlockCalculator.h"
#include "records/FormulaEvaluator.h"

using namespace mh;

namespace {

// Problem reports join their lines with CR LF, so expected reports are built from this constant.
const QString kCrLf = QStringLiteral("\r\n");

// Block 1 is the block under test; blocks 2..6 are its sources.
struct Sources {
  // Every source starts as an empty text, so with designated initializers a case names only the
  // blocks its auto mode reads.
  const char* b2 = "";
  const char* b3 = "";
  const char* b4 = "";
  const char* b5 = "";
  const char* b6 = "";
};

// Builds seven slots so blocks 1 to 6 are addressed by their own numbers and a reference to block
// 9 finds no block; block 1 starts with ownText, by default 旧, so a case expecting 旧 is one where
// the block was left as it was.
BillBlocks billWith(const char* code, const Sources& s, const char* ownText = "旧") {
  BillBlocks model;
  model.blocks.resize(7);
  model.today = QDate(2024, 5, 6);
  // Every source computes nothing, so a whole-record pass changes only block 1, which the next
  // step gives the mode under test.
  for (int i = 1; i <= 6; ++i) model[i].autoMode = QStringLiteral("0/0");
  model[1].autoMode = QString::fromUtf8(code);
  model[1].text = QString::fromUtf8(ownText);
  const char* texts[] = {s.b2, s.b3, s.b4, s.b5, s.b6};
  for (int i = 0; i < 5; ++i) model[i + 2].text = QString::fromUtf8(texts[i]);
  return model;
}

}  // namespace

TEST(BlockCalculatorTest, EachModeComputesItsBlock) {
  DialogScript script;
  // By mode: 1 writes an amount in capitals, 2 does the same after dividing by 100, and 7 reads
  // capitals back to digits. Under A, variant 1 copies a block and variant 2 evaluates a formula
  // whose $n sets the decimals. $-1 rounds halves away from zero (2.5 to 3, -2.5 to -3), while $0
  // goes down to the whole below (2.9 to 2, -2.1 to -3). Worked: (3+'63')/'100' with block 3 at 37
  // is (37+63)/100 = 1, written 1.00 by $2.
  struct Case { const char* code; Sources sources; const char* result; } cases[] = {
      {"1/A/4", {.b4 = "1234.5"}, "壹仟贰佰叁拾肆元伍角整"},
      {"1/1/4", {.b4 = "12,345元"}, "壹万贰仟叁佰肆拾伍元整"},
      {"1/1/4", {.b4 = "-12.5"}, "负壹拾贰元伍角整"},
      {"2/1/4", {.b4 = "12345"}, "壹佰贰拾叁元肆角伍分"},   // every number is divided by 100
      {"2/1/4", {.b4 = "1 2 3 4 5"}, "壹佰贰拾叁元肆角伍分"},
      {"3/1/2", {.b2 = "No.2018-3"}, "贰零壹捌叁"},
      {"3/1/2", {.b2 = "无"}, "旧"},
      {"4/1/2", {.b2 = "12"}, "壹拾贰"},
      {"4/1/2", {.b2 = "05"}, "零伍"},
      {"5/1/2", {.b2 = "2018/3/10"}, "贰零壹捌年零叁月壹拾日"},
      {"5/1/2", {.b2 = "2018-03-17"}, "贰零壹捌年零叁月壹拾柒日"},
      {"6/1/2", {.b2 = "2018/3/17"}, "贰零壹捌 零叁 壹拾柒"},
      {"7/1/2", {.b2 = " 壹拾 "}, "10"},
      {"7/1/2", {.b2 = ""}, "0"},
      {"7/1/2", {.b2 = "壹仟零壹拾"}, "1010"},
      {"A/1/3", {.b3 = "抄这个"}, "抄这个"},
      {"A/2/(3+'63')/'100'$2", {.b3 = "37"}, "1.00"},
      {"A/2/3$-1", {.b3 = "2.5"}, "3"},
      {"A/2/3$-1", {.b3 = "-2.5"}, "-3"},
      {"A/2/3$-1", {.b3 = "2.51"}, "3"},
      {"A/2/3$-1", {.b3 = "2.4"}, "2"},
      {"A/2/3*'-1'$0", {.b3 = "2.1"}, "-3"},
      {"A/2/3$0", {.b3 = "2.9"}, "2"},
      {"A/2/3*'3.14159'$2", {.b3 = "1"}, "3.14"},
      {"A/2/2+3", {.b2 = "10", .b3 = "-3"}, "7"},         // a block's minus sign survives
      {"A/2/2+'1'", {.b2 = "1E-05"}, "1.00001"},         // an exponent form is read as its number
      {"A/2/3*'1000000000000000'$0", {.b3 = "10"}, "10000000000000000"},
      {"A/2/2/3", {.b2 = "1", .b3 = "4"}, ".25"},
      {"A/2/2*3", {.b2 = "4", .b3 = "3"}, "12"},
      {"A/2/2/3", {.b2 = "1", .b3 = "0"}, kFormulaError},
      {"B/1/3~'-'~5", {.b3 = "甲", .b5 = "乙"}, "甲-乙"},
      {"B/1/3", {.b3 = "甲"}, ""},
      {"B/2/2/3/4", {.b2 = "2018", .b3 = "3", .b4 = "17"}, "2018/3/17"},
      {"B/2/2/3", {.b2 = "2018", .b3 = "3"}, "旧"},
      {"B/3/3", {.b3 = "-0042元"}, "-0042"},                // evaluated as a lone number, not copied
      {"B/3/2*3$1", {.b2 = "1.25", .b3 = "1"}, "1.3"},
      {"G/1/张三", {}, "签名人"},
      {"E/1/", {}, "旧"},
      {"F/1/P1", {}, "旧"},
      {"0/0", {}, "旧"},
      {"1/0", {.b2 = "5"}, "旧"},                          // no source chosen yet
      {"A/1/[x]~y", {}, "公式错"},
  };
  for (const auto& c : cases) {
    BillBlocks model = billWith(c.code, c.sources);
    // Only the signature mode G writes this default text; no case of another mode produces it.
    model[1].defaultText = QStringLiteral("签名人");
    // Every case returns an empty problem text, even those that write a formula error into the
    // block.
    EXPECT_EQ(CalcAutoBlock(model, 1), "") << c.code;
    EXPECT_EQ(model[1].text, QString::fromUtf8(c.result)) << c.code << " / " << c.sources.b2 << c.sources.b3;
  }
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(BlockCalculatorTest, NoticesForMoneyWithoutANumberDatesThatAreNoDatesAndHugeAmounts) {
  DialogScript script;
  // An empty source for the divide-by-100 mode leaves the older text, and the notice is an Error
  // with its own title.
  BillBlocks money = billWith("2/1/4", {.b4 = ""});
  EXPECT_EQ(CalcAutoBlock(money, 1), "");
  EXPECT_EQ(money[1].text, "旧");
  ASSERT_EQ(money.notices.size(), 1);
  EXPECT_EQ(money.notices[0].text, "自动方式来源[字块4]不是数字\r\n\r\n\r\n或者不需要进行转换！");
  EXPECT_EQ(money.notices[0].title, "自动转换成金额大写");
  EXPECT_EQ(money.notices[0].kind, EngineNotice::Kind::Error);
  BillBlocks date = billWith("5/1/2", {.b2 = "abc"});
  EXPECT_EQ(CalcAutoBlock(date, 1), "");
  EXPECT_EQ(date[1].text, "旧");
  ASSERT_EQ(date.notices.size(), 1);
  EXPECT_EQ(date.notices[0].text, "日期格式不对，正确格式为：2018-03-17 2018/03/17");
  EXPECT_EQ(date.notices[0].kind, EngineNotice::Kind::Warning);
  // One trillion is the first amount too large for capitals, and its notice is Plain.
  BillBlocks huge = billWith("1/1/2", {.b2 = "1000000000000"});
  EXPECT_EQ(CalcAutoBlock(huge, 1), "");
  ASSERT_EQ(huge.notices.size(), 1);
  EXPECT_EQ(huge.notices[0].text, QString::fromUtf8(kAmountTooLargeMessage));
  EXPECT_EQ(huge.notices[0].kind, EngineNotice::Kind::Plain);
  EXPECT_TRUE(script->shown.isEmpty());  // the engine shows nothing itself
}

// An amount or date block whose source is empty stays empty: empty capitals
// are what an empty source gives, so the block is not listed as left
// uncomputed (a print goes on), though the notice still says the source gave
// nothing to convert. A block that still holds an older text keeps it and is
// listed.
TEST(BlockCalculatorTest, AnEmptySourceLeavesEmptyCapitalsEmptyAndUnlisted) {
  DialogScript script;
  for (const char* code : {"1/1/2", "2/1/2", "5/1/2", "6/1/2"}) {
    SCOPED_TRACE(code);
    BillBlocks empty = billWith(code, {.b2 = ""}, "");
    EXPECT_EQ(CalcAutoBlock(empty, 1), "");
    EXPECT_EQ(empty[1].text, "");
    EXPECT_TRUE(empty.notComputed.isEmpty());
    EXPECT_EQ(empty.notices.size(), 1);

    BillBlocks older = billWith(code, {.b2 = ""}, "壹元整");
    EXPECT_EQ(CalcAutoBlock(older, 1), "");
    EXPECT_EQ(older[1].text, "壹元整");
    ASSERT_EQ(older.notComputed.size(), 1);
    EXPECT_EQ(older.notComputed[0].block, 1);
    // The reason listed repeats the first notice word for word.
    EXPECT_EQ(older.notComputed[0].why, older.notices.value(0).text);
  }
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(BlockCalculatorTest, AFormulaThatCannotBeComputedNamesItsBlockAndTheRestGoOn) {
  DialogScript script;
  struct Case { const char* code; const char* problemPart; } cases[] = {
      {"A/1/9", "来源字块9不存在"},
      {"A/2/2+9", "来源字块9不存在"},
      {"1/1/x", "不是字块号"},
      {"B/1/2~x~3", "拼合项x"},
      {"B/1/2~9", "来源字块9不存在"},
      {"A/2/2/0$2", "无法取舍小数位"},
      {"A/2/2$x", "小数位设置$x不对"},
  };
  for (const auto& c : cases) {
    // Block 2 holds 5, a number every mode here can read, so only the bad part of each formula
    // fails.
    BillBlocks model = billWith(c.code, {.b2 = "5"});
    model[3].autoMode = QStringLiteral("A/1/2");  // a later block still computes
    // The report opens with CR LF and block 1's name and auto mode, then the problem; block 9 is
    // missing because the record has only six blocks.
    const QString problems = RecalcAutoBlocks(model);
    EXPECT_TRUE(problems.startsWith(QStringLiteral("\r\n字块1【自动方式") + QString::fromUtf8(c.code) + "】"))
        << c.code << problems.toStdString();
    EXPECT_TRUE(problems.contains(QString::fromUtf8(c.problemPart))) << c.code << problems.toStdString();
    EXPECT_EQ(model[1].text, "旧") << c.code;
    EXPECT_EQ(model[3].text, "5") << c.code;
  }
}

TEST(BlockCalculatorTest, NormalisesEveryBlockAndChecksStatisticRoles) {
  DialogScript script;
  BillBlocks model;
  model.blocks.resize(5);
  model.today = QDate(2024, 5, 6);
  for (int i = 1; i <= 4; ++i) model[i].autoMode = QStringLiteral("0/0");
  // 1.时间依据 is treated as the time role: its empty text is filled with today.
  model[1] = {.text = "", .autoMode = "0/0", .statRole = "1.时间依据"};
  // Brackets and tildes in a plain block's text are rewritten, so [a]~b becomes (a)-b.
  model[2] = {.text = "[a]~b", .autoMode = "0/0", .statRole = "0"};
  model[3] = {.text = "12元", .autoMode = "0/0", .statRole = "2"};
  model[4] = {.text = "明天", .autoMode = "0/0", .statRole = "1"};

  // Blocks 3 and 4 keep their typed text and are reported: 12元 is no amount and 明天 is no date.
  const QString problems = RecalcAutoBlocks(model);
  EXPECT_EQ(model[1].text, "2024-05-06");
  EXPECT_EQ(model[2].text, "(a)-b");
  // Each entry is CR LF, the block and its mode, CR LF, the text after conversion, two CR LF, then
  // the problem.
  const QString expected = kCrLf + "字块3【自动方式0/0】" + kCrLf + "转换后【12元】" + kCrLf + kCrLf +
                           QString::fromUtf8(kAmountRoleProblem) + kCrLf + "字块4【自动方式0/0】" + kCrLf +
                           "转换后【明天】" + kCrLf + kCrLf + QString::fromUtf8(kTimeRoleProblem);
  EXPECT_EQ(problems, expected);
  EXPECT_TRUE(script->shown.isEmpty());

  // The amount role accepts empty text and separators but not an error text; the time role refuses
  // 2018-02-30, which is no real day; role 0 or none accepts anything.
  struct Role { const char* role; const char* text; bool ok; } roles[] = {
      {"2", "", true},     {"2", "-1,234.5", true}, {"2", "公式错", false}, {"1", "2018/3/17", true},
      {"1", "2018-02-30", false}, {"0", "任意", true}, {"", "任意", true}};
  for (const auto& r : roles) {
    BillBlocks one;
    one.blocks.resize(2);
    one[1] = {.text = QString::fromUtf8(r.text), .autoMode = "0/0", .statRole = QString::fromUtf8(r.role)};
    // CalcAutoBlock returns nothing exactly when the text suits its role.
    EXPECT_EQ(CalcAutoBlock(one, 1).isEmpty(), r.ok) << r.role << r.text;
  }
}

TEST(BlockCalculatorTest, LaterBlocksSeeEarlierResultsInOnePass) {
  DialogScript script;
  BillBlocks model;
  model.blocks.resize(4);
  model[1] = {.text = "2", .autoMode = "A/2/1*'10'"};
  model[2] = {.text = "", .autoMode = "A/2/1+3"};  // block 3 is read before this pass computes it
  model[3] = {.text = "1", .autoMode = "A/2/1+'5'"};
  // In block order: block 1 is 2*10 = 20; block 2 is 20 plus block 3's older 1 = 21; block 3 is
  // 20+5 = 25.
  EXPECT_EQ(RecalcAutoBlocks(model), "");
  EXPECT_EQ(model[1].text, "20");
  EXPECT_EQ(model[2].text, "21");
  EXPECT_EQ(model[3].text, "25");
}

TEST(BlockCalculatorTest, TheSerialNumberIsTakenOnlyByANewUnsavedRecord) {
  DialogScript script;
  BillBlocks model;
  model.blocks.resize(3);
  // The counter, not the K0001 in the auto mode, gives the number.
  model.numberControl.value = QStringLiteral("K0007");
  // The trailing space of the part name is kept and gets its own line in vertical text.
  model.partName = QStringLiteral("存根 ");
  model[1] = {.text = "", .autoMode = "C/1/K0001"};
  model[2] = {.text = "", .autoMode = "D/1/存根"};

  model.newRecordPending = true;
  EXPECT_EQ(RecalcAutoBlocks(model), "");
  EXPECT_EQ(model[1].text, "K0007");  // the very number the save will store
  EXPECT_EQ(model[2].text, "\r\n存\r\n根\r\n ");

  model.newRecordPending = false;  // a saved record shown again, printed or updated
  model[1].text = QStringLiteral("K0003");
  model.numberControl.value = QStringLiteral("K0008");
  RecalcAutoBlocks(model);
  // A record already saved keeps its number even though the counter has moved on.
  EXPECT_EQ(model[1].text, "K0003");

  model.newRecordPending = true;
  model[1] = {.text = "", .autoMode = "C/1/"};  // four characters: nothing computed
  RecalcAutoBlocks(model);
  EXPECT_EQ(model[1].text, "");
}

TEST(BlockCalculatorTest, TheDesignStateComputesNothing) {
  DialogScript script;
  BillBlocks model = billWith("A/1/2", {.b2 = "5"});
  model[3] = {.text = "[x]", .autoMode = "0/0", .statRole = "2"};
  // Unlocked means design: no block computes and none is normalised or checked, so even the bad
  // amount [x] gives no report.
  model.locked = false;
  EXPECT_EQ(RecalcAutoBlocks(model), "");
  EXPECT_EQ(model[1].text, "旧");
  EXPECT_EQ(model[3].text, "[x]");
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(BlockCalculatorTest, OutOfRangeIndexIsIgnored) {
  BillBlocks model;
  // Index 0 and indexes past the blocks return nothing, as does a pass over a record without
  // blocks.
  EXPECT_EQ(CalcAutoBlock(model, 0), "");
  EXPECT_EQ(CalcAutoBlock(model, 5), "");
  EXPECT_EQ(RecalcAutoBlocks(model), "");
}
