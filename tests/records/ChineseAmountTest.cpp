// Amounts written in Chinese capitals, amounts too large to write and texts that are no number.
#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "records/ChineseAmount.h"

using namespace mh;

TEST(ChineseAmountTest, WritesAmountsInCapitals) {
  DialogScript script;
  // A run of zeros between units is written as one 零, and 整 closes an amount with no fen. Rounding
  // to the fen goes half up from the decimal text, so 2.675 gives 捌分 and 0.995 becomes one yuan;
  // under half a fen gives 零元整 and drops the minus sign.
  struct Case { const char* amount; const char* capitals; } cases[] = {
      {"1234.56", "壹仟贰佰叁拾肆元伍角陆分"},
      {"100", "壹佰元整"},
      {"100.5", "壹佰元零伍角整"},
      {"1.05", "壹元零伍分"},
      {"1001", "壹仟零壹元整"},
      {"10000.5", "壹万元零伍角整"},
      {"100000", "壹拾万元整"},
      {"100000000", "壹亿元整"},
      {"100,050,000", "壹亿零伍万元整"},
      {"123000000", "壹亿贰仟叁佰万元整"},
      {"1000000000", "壹拾亿元整"},
      {"100000001", "壹亿零壹元整"},
      {"1000001", "壹佰万零壹元整"},
      {"0.5", "伍角整"},
      {"0.05", "伍分"},
      {"0.125", "壹角叁分"},        // 12.5 fen, exactly, rounds up
      {"2.675", "贰元陆角捌分"},     // from the decimal text, not a binary double
      {"0.995", "壹元整"},
      {"0", "零元整"},
      {"0.001", "零元整"},
      {"-12.5", "负壹拾贰元伍角整"},
      {"-0.001", "零元整"},
      {"1E3", "壹仟元整"},
      {"999999999999.99", "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AmountInCapitals(QString::fromUtf8(c.amount)), QString::fromUtf8(c.capitals)) << c.amount;
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(ChineseAmountTest, OneTrillionAndMoreIsReportedTooLargeAndGivesNothing) {
  DialogScript script;
  // 999999999999.995 rounds to 1000000000000.00, so it is refused like one trillion.
  for (const char* amount : {"1000000000000", "-1E+16", "999999999999.995" /* rounds up past the limit */}) {
    bool tooLarge = false;
    EXPECT_EQ(AmountInCapitals(QString::fromUtf8(amount), &tooLarge), "") << amount;
    EXPECT_TRUE(tooLarge) << amount;
  }
  // The flag starts true to show that a successful call clears it.
  bool tooLarge = true;
  EXPECT_FALSE(AmountInCapitals(QStringLiteral("12"), &tooLarge).isEmpty());
  EXPECT_FALSE(tooLarge);
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(ChineseAmountTest, TextThatIsNoNumberGivesNothing) {
  // A trailing unit makes the text no number, and empty text gives empty capitals.
  EXPECT_EQ(AmountInCapitals(QStringLiteral("12元")), "");
  EXPECT_EQ(AmountInCapitals(QString()), "");
}
