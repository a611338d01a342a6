// Formulas in block numbers rewritten into plain arithmetic: digits kept, minus signs, missing blocks reported.
#include <gtest/gtest.h>

#include "records/BillBlocks.h"
#include "records/BlockReferences.h"

using namespace mh;

namespace {
// Makes count + 1 slots so blocks 1 to count exist by their own numbers; blocks not listed hold
// empty text.
BillBlocks blocksWith(std::initializer_list<std::pair<int, const char*>> texts, int count) {
  BillBlocks model;
  model.blocks.resize(count + 1);
  for (const auto& [i, text] : texts) model[i].text = QString::fromUtf8(text);
  return model;
}
}  // namespace

// DigitsOnly drops signs, separators and letters and keeps only the first point, so 1.2.3 gives
// 1.23; BlockNumericContent keeps the minus, gives 0 when no digit is found and writes an exponent
// out in full.
TEST(BlockReferencesTest, DigitsOnlyKeepsDigitsAndTheFirstPoint) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"-12.5", "12.5"}, {"1,234.56", "1234.56"}, {"1.2.3", "1.23"}, {"12元", "12"}, {"abc", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(DigitsOnly(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
  EXPECT_EQ(BlockNumericContent("-3"), "-3");
  EXPECT_EQ(BlockNumericContent(" -5元"), "-5");
  EXPECT_EQ(BlockNumericContent("abc"), "0");
  EXPECT_EQ(BlockNumericContent("1E-05"), "0.00001");
  EXPECT_EQ(BlockNumericContent("-1E+16"), "-10000000000000000");
  EXPECT_EQ(BlockNumericContent("E12"), "12");
}

TEST(BlockReferencesTest, RewritesBlockNumbersIntoArithmetic) {
  // Block 1 holds a currency sign and separators; block 2 is empty and becomes 0 in a formula.
  const BillBlocks model = blocksWith({{1, "￥1,200.50"}, {3, "37"}, {4, "4"}, {5, "5"}, {12, "8"}}, 12);
  struct Case { const char* formula; const char* arithmetic; } cases[] = {
      {"(3+'63')/'100'", "(37+63)/100"},
      {"1+2", "1200.50+0"},
      {"4*'1.5'", "4*1.5"},
      {"'abc'", "abc"},
      {"3.5", "375"},               // a point outside quotes is dropped
      {"12", "8"},
      {"(3+4)*(4+5)", "(37+4)*(4+5)"},
      {"3+'6", "(37+"},             // an open literal swallows the rest
  };
  // Unquoted digits are block numbers replaced by that block's number, while quoted text is copied
  // as it stands: 12 reads block 12 (8), and 3.5 reads blocks 3 and 5 without the point.
  for (const auto& c : cases) {
    const ArithmeticText a = FormulaToArithmetic(QString::fromUtf8(c.formula), model);
    EXPECT_TRUE(a.ok()) << c.formula;
    EXPECT_EQ(a.text, QString::fromUtf8(c.arithmetic)) << c.formula;
  }
}

TEST(BlockReferencesTest, ABlockMinusSignSurvivesAndAMissingBlockIsReported) {
  const BillBlocks model = blocksWith({{1, "10"}, {2, "-3"}}, 2);
  EXPECT_EQ(FormulaToArithmetic("1+2", model).text, "10+-3");
  const ArithmeticText missing = FormulaToArithmetic("1+7", model);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.missingBlock, 7);
  // A reference too long to be a block number is kept as missingReference, not missingBlock.
  const ArithmeticText huge = FormulaToArithmetic("99999999999999", model);
  EXPECT_FALSE(huge.ok());
  EXPECT_EQ(huge.missingReference, "99999999999999");
}
