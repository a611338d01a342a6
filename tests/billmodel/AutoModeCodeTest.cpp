#include <gtest/gtest.h>

#include "billmodel/AutoModeCode.h"
#include "billmodel/StatisticRoleCode.h"

using namespace mh;

namespace {

// Stored codes as the designer writes them, read apart by hand.
TEST(AutoModeCode, StoredCodesReadIntoTheirParts) {
  const struct {
    const char* stored;
    AutoMode mode, modeIgnoringCase;
    char16_t variant;  // 0 = none
    const char* parameter;
    bool computes;
    int leadingBlock;
  } cases[] = {
      {"", AutoMode::None, AutoMode::None, 0, "", false, -1},
      {"0/0", AutoMode::None, AutoMode::None, u'0', "", false, -1},
      {"C/1/", AutoMode::NumberControl, AutoMode::NumberControl, u'1', "", false, -1},  // waiting for its counter
      {"B/3/(2+5)*3$2", AutoMode::BlockComposition, AutoMode::BlockComposition, u'3', "(2+5)*3$2", true, -1},
      {"A/2/12~3", AutoMode::BlockReference, AutoMode::BlockReference, u'2', "12~3", true, 12},
      {"G/1/张三", AutoMode::Signature, AutoMode::Signature, u'1', "张三", true, -1},  // names its operator
      {"F/1/20240101", AutoMode::Photo, AutoMode::Photo, u'1', "20240101", true, 20240101},
      {"7/1/3", AutoMode::CapitalsToDigits, AutoMode::CapitalsToDigits, u'1', "3", true, 3},
      {"E/1/", AutoMode::PageNumber, AutoMode::PageNumber, u'1', "", false, -1},
      {"d/1/存根", AutoMode::Unknown, AutoMode::PartName, u'1', "存根", true, -1},  // only printing reads "d"
      {"8/0", AutoMode::Unknown, AutoMode::Unknown, u'0', "", false, -1},
      {"H/1/x", AutoMode::Unknown, AutoMode::Unknown, u'1', "x", true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const AutoModeCode code(QString::fromUtf8(c.stored));
    EXPECT_EQ(code.text(), QString::fromUtf8(c.stored));
    EXPECT_EQ(code.mode(), c.mode);
    EXPECT_EQ(code.modeIgnoringCase(), c.modeIgnoringCase);
    EXPECT_EQ(code.variant(), c.variant ? QChar(c.variant) : QChar());
    EXPECT_EQ(code.parameter(), QString::fromUtf8(c.parameter));
    EXPECT_EQ(code.computes(), c.computes);
    EXPECT_EQ(code.leadingBlockNumber(), c.leadingBlock);
  }
}

// The letter each mode is stored with, in the order of the designer's list.
TEST(AutoModeCode, EveryModeHasItsOwnLetter) {
  const QString letters = QStringLiteral("01234567ABCDEFG");
  for (int i = 0; i < letters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LetterOfAutoMode(AutoModeOfLetter(letters[i])), letters[i]);
    EXPECT_EQ(int(AutoModeOfLetter(letters[i])), i);
  }
  EXPECT_EQ(AutoModeOfLetter(u'c'), AutoMode::Unknown);
  EXPECT_TRUE(IsDerivedAutoMode(AutoMode::AmountCapitals));
  EXPECT_TRUE(IsDerivedAutoMode(AutoMode::BlockComposition));
  EXPECT_FALSE(IsDerivedAutoMode(AutoMode::None));
  EXPECT_FALSE(IsDerivedAutoMode(AutoMode::NumberControl));
}

// A role is the first character of the stored text; the text stays as stored.
TEST(StatisticRoleCode, StoredTextsReadIntoTheirRole) {
  const struct {
    const char* stored;
    StatisticRole role;
    bool known;
  } cases[] = {
      {"0", StatisticRole::None, true},
      {"1.时间依据", StatisticRole::Date, true},
      {"2.数量/金额依据", StatisticRole::Amount, true},
      {"2", StatisticRole::Amount, true},
      {"", StatisticRole::None, false},
      {"3", StatisticRole::None, false},
      {" 1", StatisticRole::None, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const StatisticRoleCode code(QString::fromUtf8(c.stored));
    EXPECT_EQ(code.text(), QString::fromUtf8(c.stored));
    EXPECT_EQ(code.role(), c.role);
    EXPECT_EQ(code.known(), c.known);
  }
  EXPECT_EQ(StatisticRoleCode(StatisticRole::Date).text(), QStringLiteral("1"));
  EXPECT_EQ(StatisticRoleCode().text(), QStringLiteral("0"));
}

}  // namespace
