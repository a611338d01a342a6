// A block's stored auto-mode code read into its mode, source option and parameter, and composed back as the
// designer writes it; the statistic role read from its stored text.
#include <gtest/gtest.h>

#include "billmodel/AutoModeCode.h"
#include "billmodel/StatisticRoleCode.h"

using namespace mh;

namespace {

// Stored codes as the designer writes them, read apart by hand.
TEST(AutoModeCode, StoredCodesReadIntoTheirParts) {
  // `mode` reads the letter case-sensitively, while `modeIgnoringCase` also accepts lower case:
  // "d" and "b" are `Unknown` by `mode` but `PartName` and `BlockComposition` ignoring case.
  const struct {
    const char* stored;
    AutoMode mode, modeIgnoringCase;
    // The option is read from the second field, and its meaning depends on the mode. For example,
    // "A" is `OwnText` after "1" but `None` after "B", and "3" is `EqualToBlock` after "A" but
    // `Arithmetic` after "B".
    SourceOption option;
    // The parameter is everything after the second slash, slashes included: "B/2/3/12/5" keeps
    // "3/12/5". A code with fewer than three fields, such as "0/0" or "8/0", has an empty
    // parameter.
    const char* parameter;
    // In every case here, `computes` is true exactly when the parameter is non-empty, even for an
    // unknown letter like "H".
    bool computes;
    // This is the whole run of digits that opens the parameter, so "12~3" gives 12 and "3/12/5"
    // gives 3. It is -1 when the parameter is empty or starts with another character, as with "("
    // or a name.
    int leadingBlock;
  } cases[] = {
      {"", AutoMode::None, AutoMode::None, SourceOption::None, "", false, -1},
      {"0/0", AutoMode::None, AutoMode::None, SourceOption::None, "", false, -1},
      {"C/1/", AutoMode::NumberControl, AutoMode::NumberControl, SourceOption::None, "", false,
       -1},  // waiting for its counter
      {"B/3/(2+5)*3$2", AutoMode::BlockComposition, AutoMode::BlockComposition, SourceOption::Arithmetic, "(2+5)*3$2",
       true, -1},
      {"A/2/12~3", AutoMode::BlockReference, AutoMode::BlockReference, SourceOption::Calculation, "12~3", true, 12},
      {"G/1/张三", AutoMode::Signature, AutoMode::Signature, SourceOption::None, "张三", true,
       -1},  // names its operator
      {"F/1/20240101", AutoMode::Photo, AutoMode::Photo, SourceOption::None, "20240101", true, 20240101},
      {"7/1/3", AutoMode::CapitalsToDigits, AutoMode::CapitalsToDigits, SourceOption::OtherBlock, "3", true, 3},
      {"E/1/", AutoMode::PageNumber, AutoMode::PageNumber, SourceOption::None, "", false, -1},
      {"d/1/存根", AutoMode::Unknown, AutoMode::PartName, SourceOption::None, "存根", true,
       -1},  // only printing reads "d"
      {"1/A/3", AutoMode::AmountCapitals, AutoMode::AmountCapitals, SourceOption::OwnText, "3", true, 3},
      {"A/3/5", AutoMode::BlockReference, AutoMode::BlockReference, SourceOption::EqualToBlock, "5", true, 5},
      {"B/1/3~'M'~12", AutoMode::BlockComposition, AutoMode::BlockComposition, SourceOption::Concatenation, "3~'M'~12",
       true, 3},
      {"B/2/3/12/5", AutoMode::BlockComposition, AutoMode::BlockComposition, SourceOption::JoinedDate, "3/12/5", true,
       3},
      {"b/2/3/12/5", AutoMode::Unknown, AutoMode::BlockComposition, SourceOption::JoinedDate, "3/12/5", true, 3},
      {"B/A/3", AutoMode::BlockComposition, AutoMode::BlockComposition, SourceOption::None, "3", true,
       3},  // no "A" after "B"
      {"B/9/3", AutoMode::BlockComposition, AutoMode::BlockComposition, SourceOption::None, "3", true, 3},
      {"8/0", AutoMode::Unknown, AutoMode::Unknown, SourceOption::None, "", false, -1},
      {"H/1/x", AutoMode::Unknown, AutoMode::Unknown, SourceOption::None, "x", true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const AutoModeCode code(QString::fromUtf8(c.stored));
    // The stored text comes back unchanged even when the letter or option is not recognised.
    EXPECT_EQ(code.text(), QString::fromUtf8(c.stored));
    EXPECT_EQ(code.mode(), c.mode);
    EXPECT_EQ(code.modeIgnoringCase(), c.modeIgnoringCase);
    EXPECT_EQ(code.sourceOption(), c.option);
    EXPECT_EQ(code.parameter(), QString::fromUtf8(c.parameter));
    EXPECT_EQ(code.computes(), c.computes);
    EXPECT_EQ(code.leadingBlockNumber(), c.leadingBlock);
  }
}

// The letter each mode is stored with, in the order of the designer's list.
TEST(AutoModeCode, EveryModeHasItsOwnLetter) {
  // The position in this string equals the enum value, so digits 0 to 7 and then A to G cover all
  // fifteen modes in list order.
  const QString letters = QStringLiteral("01234567ABCDEFG");
  for (int i = 0; i < letters.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LetterOfAutoMode(AutoModeOfLetter(letters[i])), letters[i]);
    EXPECT_EQ(int(AutoModeOfLetter(letters[i])), i);
  }
  // Letters are matched case-sensitively here too, so a lower-case letter is not a mode.
  EXPECT_EQ(AutoModeOfLetter(u'c'), AutoMode::Unknown);
  // Only `AmountCapitals` and `BlockComposition` are checked as derived; `None` and
  // `NumberControl` are checked as not derived.
  EXPECT_TRUE(IsDerivedAutoMode(AutoMode::AmountCapitals));
  EXPECT_TRUE(IsDerivedAutoMode(AutoMode::BlockComposition));
  EXPECT_FALSE(IsDerivedAutoMode(AutoMode::None));
  EXPECT_FALSE(IsDerivedAutoMode(AutoMode::NumberControl));
}

// Each option is stored as the character its dialog wrote, and reads back.
TEST(AutoModeCode, ComposedCodesAreStoredAsTheDialogWroteThem) {
  // Each case composes a code and expects the stored text read back above, e.g. `BlockReference`
  // with `EqualToBlock` and "7" becomes "A/3/7".
  const struct {
    AutoMode mode;
    SourceOption option;
    const char* parameter;
    const char* stored;
  } cases[] = {
      {AutoMode::AmountCapitals, SourceOption::OwnText, "4", "1/A/4"},
      {AutoMode::DateCapitals, SourceOption::OtherBlock, "2", "5/1/2"},
      {AutoMode::BlockReference, SourceOption::Calculation, "(3+'63')/'100'$2", "A/2/(3+'63')/'100'$2"},
      {AutoMode::BlockReference, SourceOption::EqualToBlock, "7", "A/3/7"},
      {AutoMode::BlockComposition, SourceOption::Concatenation, "3~'M'~12", "B/1/3~'M'~12"},
      {AutoMode::BlockComposition, SourceOption::JoinedDate, "3/12/5", "B/2/3/12/5"},
      {AutoMode::BlockComposition, SourceOption::Arithmetic, "(2+4)*7$-1", "B/3/(2+4)*7$-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The parameter is appended after the second slash as given, so its own slashes and quotes
    // pass through unchanged.
    const AutoModeCode code = AutoModeCode::compose(c.mode, c.option, QString::fromUtf8(c.parameter));
    EXPECT_EQ(code.text(), QString::fromUtf8(c.stored));
    EXPECT_EQ(code.mode(), c.mode);
    EXPECT_EQ(code.sourceOption(), c.option);
  }
}

// A role is the first character of the stored text; the text stays as stored.
TEST(StatisticRoleCode, StoredTextsReadIntoTheirRole) {
  // Only the first character decides the role, so any label after "1" or "2" is ignored. A leading
  // space, an empty text or an unlisted digit gives `None` and `known` false.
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
  // Built from a role, the text is just its digit, with no label. A default code holds "0", i.e.
  // role `None`.
  EXPECT_EQ(StatisticRoleCode(StatisticRole::Date).text(), QStringLiteral("1"));
  EXPECT_EQ(StatisticRoleCode().text(), QStringLiteral("0"));
}

}  // namespace
