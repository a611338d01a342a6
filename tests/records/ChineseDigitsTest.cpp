// Digits, months and days in Chinese capitals, and capitals read back to digits with and without units.
#include <gtest/gtest.h>

#include "records/ChineseDigits.h"

using namespace mh;

TEST(ChineseDigitsTest, DigitsMonthsAndDays) {
  // Every digit becomes its capital and every other character is dropped, so text with no digit
  // gives empty.
  EXPECT_EQ(DigitsAsCapitals("2018-03号"), "贰零壹捌零叁");
  EXPECT_EQ(DigitsAsCapitals("元"), "");
  // A single digit is padded with 零, a whole ten ends with 拾, and 00 gives a single 零.
  struct Case { const char* in; const char* out; } monthDay[] = {
      {"12", "壹拾贰"}, {"10", "壹拾"}, {"20", "贰拾"}, {"05", "零伍"}, {"00", "零"},
      {"3", "零叁"},    {"31日", "叁拾壹"}, {"", ""},  {"123", "壹拾贰叁"}};
  for (const auto& c : monthDay)
    EXPECT_EQ(MonthDayDigitsAsCapitals(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  EXPECT_EQ(MonthCapital(3), "零叁");
  EXPECT_EQ(MonthCapital(12), "壹拾贰");
  // Months past 12 and day 0 give empty text.
  EXPECT_EQ(MonthCapital(13), "");
  EXPECT_EQ(DayCapital(17), "壹拾柒");
  EXPECT_EQ(DayCapital(20), "贰拾");
  EXPECT_EQ(DayCapital(31), "叁拾壹");
  EXPECT_EQ(DayCapital(0), "");
}

TEST(ChineseDigitsTest, CapitalsBackToDigitsWithAndWithoutUnits) {
  // Digits may stand without units (壹贰叁 is 123), a bare 拾 means ten, 零 marks a skipped unit,
  // surrounding spaces and a closing 元整 are ignored, and text without capitals gives 0.
  struct Case { const char* in; const char* out; } cases[] = {
      {"壹贰叁", "123"},        {" 壹拾 ", "10"},     {"贰拾", "20"},         {"贰拾叁", "23"},
      {"叁佰零伍", "305"},      {"壹佰", "100"},      {"壹仟零壹拾", "1010"}, {"拾伍", "15"},
      {"壹万零伍佰", "10500"},  {"壹拾万", "100000"}, {"壹亿零伍万", "100050000"},
      {"贰仟叁佰万", "23000000"}, {"壹佰元整", "100"}, {"", "0"},              {"abc", "0"},
      {"零", "0"}};
  for (const auto& c : cases)
    EXPECT_EQ(CapitalsAsDigits(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
