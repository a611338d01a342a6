// Numbers and dates as users type them: what is a number, how it is written and rounded, dates in every form.
#include <gtest/gtest.h>

#include "records/DecimalNumber.h"
#include "records/NumberDateText.h"

using namespace mh;

// Commas must group digits in threes, and only left of the point, so "1,234." passes while "1,23",
// "1234,567" and "1,234E5" fail. A lone sign, point or exponent marker is not a number.
TEST(NumberDateTextTest, NumericTextAcceptsWhatUsersTypeAndRefusesTheRest) {
  for (const char* yes : {"12", " -3.5 ", "1,234.50", "12.", ".5", "1E5", "+7", "1E+16", "-1,234,567", "1,234."})
    EXPECT_TRUE(IsNumericText(QString::fromUtf8(yes))) << yes;
  for (const char* no : {"", " ", "12元", "1.2.3", "-", ".", "1E", "a1", "--3", ",12", "12,", "1 2", "公式错",
                         "1,2,3", "1234,567", "1,23", "1,234,56.7", "1,234E5"})
    EXPECT_FALSE(IsNumericText(QString::fromUtf8(no))) << no;
  // NumberFromText reads past the grouping commas, so "1,234.5" gives 1234.5.
  EXPECT_DOUBLE_EQ(*NumberFromText("1,234.5"), 1234.5);
}

TEST(NumberDateTextTest, NumberTextHasNoTrailingPointAndNoZeroBeforeThePoint) {
  // Text keeps 15 significant digits, so 1/3 gives fifteen 3s and 0.1 + 0.2 gives ".3". From 1e15
  // up, and below .0001, the value is written with an exponent (sign and two digits), but
  // 999999999999999 stays plain.
  struct Case { double value; const char* text; } cases[] = {
      {12, "12"},       {0.25, ".25"},          {-0.25, "-.25"},        {1.0 / 3, ".333333333333333"},
      {0.1 + 0.2, ".3"},  {1e16, "1E+16"},      {1e15, "1E+15"},        {999999999999999, "999999999999999"},
      {0.0001, ".0001"},  {0.00001, "1E-05"},   {-0.0, "0"},            {-1234.5, "-1234.5"}};
  for (const auto& c : cases) EXPECT_EQ(NumberToText(c.value), QString(c.text)) << c.text;
  // A value that is not finite gives empty text.
  EXPECT_EQ(NumberToText(std::numeric_limits<double>::infinity()), "");
}

TEST(NumberDateTextTest, RoundingGoesHalfAwayFromZeroOnTheWrittenDecimals) {
  // 2.675 and 1.005 round up even though their doubles lie just below the half, so rounding works
  // on the written decimals. -0.4 to no places gives "0", with no sign.
  struct Case { double value; int decimals; const char* text; } cases[] = {
      {3.14159, 2, "3.14"}, {2.5, 2, "2.50"}, {2.5, 0, "3"},     {-2.5, 0, "-3"}, {-2.3, 0, "-2"},
      {2.675, 2, "2.68"},   {1.005, 2, "1.01"}, {9.995, 2, "10.00"}, {-0.4, 0, "0"}, {12, 0, "12"},
      {0.004, 2, "0.00"},   {1e16, 1, "10000000000000000.0"}};
  for (const auto& c : cases) EXPECT_EQ(RoundedText(c.value, c.decimals), QString(c.text)) << c.value;
}

TEST(NumberDateTextTest, DecimalNumberShiftsAndRoundsExactly) {
  // 0.125 is held exactly, so rounding it to 2 places gives "0.13" (half away from zero).
  const DecimalNumber d = *DecimalNumber::parse("0.125");
  EXPECT_EQ(d.rounded(2).toText(), "0.13");
  EXPECT_EQ(DecimalNumber::parse("12345")->shifted(-2).toText(), "123.45");
  EXPECT_EQ(DecimalNumber::parse("-1,200.50")->toText(), "-1200.5");
  EXPECT_EQ(DecimalNumber::parse("1E+16")->wholeDigits(), "10000000000000000");
  // -0.001 rounds to zero and is written without a sign.
  EXPECT_EQ(DecimalNumber::parse("-0.001")->rounded(2).toText(), "0");
  // toText(2) pads to two decimals, so 0.995 becomes "1.00".
  EXPECT_EQ(DecimalNumber::parse("0.995")->rounded(2).toText(2), "1.00");
}

TEST(NumberDateTextTest, DatesAreReadInEveryFormADateColumnTakesAndWrittenShort) {
  EXPECT_EQ(ShortDateText(QDate(2018, 3, 7)), "2018-03-07");
  struct Case {
    const char* text;
    QDate date;
  } good[] = {{"2018-03-17", QDate(2018, 3, 17)},        {"2018/3/17", QDate(2018, 3, 17)},
              {" 2018.3.7 ", QDate(2018, 3, 7)},         {"2018年3月17日", QDate(2018, 3, 17)},
              {"2018-03-17 10:30", QDate(2018, 3, 17)},  {"2020-2-29", QDate(2020, 2, 29)},
              {"20230203", QDate(2023, 2, 3)},           {"２０２３－０２－０３", QDate(2023, 2, 3)},
              {"２０２３年２月３日", QDate(2023, 2, 3)}, {"2023-2-3T10:00", QDate(2023, 2, 3)}};
  // Full-width digits, the 年月日 form and a trailing time all give the same date.
  for (const auto& c : good) EXPECT_EQ(DateFromText(QString::fromUtf8(c.text)), c.date) << c.text;
  // Impossible days, two-digit years, seven digits and a bad time are all refused.
  for (const char* bad :
       {"", "abc", "2018-02-30", "2018-13-01", "18-3-17", "2019-2-29", "2023020", "2023-2-3 25:00", "12元"})
    EXPECT_FALSE(IsDateText(QString::fromUtf8(bad))) << bad;
}
