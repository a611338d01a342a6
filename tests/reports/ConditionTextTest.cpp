// A query condition as text: every operator and delimiter written and read back, what the builder never writes
// refused, and saved rows keeping their spelling.
#include <gtest/gtest.h>

#include "reports/ConditionChoices.h"

using namespace mh;

namespace {

// With padded set, the operator and the join get two blanks on each side, as the builder writes
// them. Without it they get one blank, as a loaded condition has.
ConditionPart part(int block, QueryOperator op, const char* value, ConditionDelimiter d, bool padded = true,
                   QueryJoin join = QueryJoin::And) {
  ConditionPart p;
  p.block = block;
  p.op = op;
  p.value = QString::fromUtf8(value);
  p.delimiter = d;
  p.join = join;
  p.paddedOp = padded;
  p.paddedJoin = padded;
  return p;
}

// Parts are filled from index 0 and counted. The refused texts show that a fourth part is
// rejected.
ConditionChoices choices(std::initializer_list<ConditionPart> parts) {
  ConditionChoices c;
  c.count = 0;
  for (const ConditionPart& p : parts) c.parts[c.count++] = p;
  return c;
}

using Q = QueryOperator;
using D = ConditionDelimiter;

// The text users see and tj/rpt keep, written out by hand, and read back.
TEST(ConditionText, WritesEachOperatorAndDelimiterAndReadsItBack) {
  const struct {
    ConditionChoices c;
    const char* text;
  } cases[] = {
      {choices({part(3, Q::Equal, "张三", D::Quote)}), "[第3列]  =  '张三'"},
      {choices({part(1, Q::Equal, "", D::Quote)}), "[第1列]  =  ''"},
      {choices({part(1, Q::Equal, "O'Brien", D::Quote)}), "[第1列]  =  'O''Brien'"},
      {choices({part(2, Q::Like, "北京*", D::Quote)}), "[第2列]  like  '北京*'"},
      {choices({part(2, Q::GreaterOrEqual, "2020/02/18", D::Hash)}), "[第2列]  >=  #2020/02/18#"},
      {choices({part(4, Q::Greater, "0.36", D::None)}), "[第4列]  >  0.36"},
      {choices({part(4, Q::Less, "-5", D::None)}), "[第4列]  <  -5"},
      {choices({part(12, Q::LessOrEqual, "2560.21", D::None)}), "[第12列]  <=  2560.21"},
      // A loaded condition keeps one blank on each side.
      {choices({part(1, Q::Like, "A*", D::Quote, false), part(2, Q::Greater, "2020/1/1", D::Hash, false),
                part(4, Q::LessOrEqual, "3", D::None, false, QueryJoin::Or)}),
       "[第1列] like 'A*' and [第2列] > #2020/1/1# or [第4列] <= 3"},
      // A text value that looks like SQL stays a value.
      {choices(
           {part(1, Q::Equal, "x' or '1'='1", D::Quote), part(2, Q::Equal, "  and  ", D::Quote, true, QueryJoin::Or)}),
       "[第1列]  =  'x'' or ''1''=''1'  or  [第2列]  =  '  and  '"},
  };
  // Each case is written, parsed and written again, and must come back identical. Count, value,
  // operator and block are compared directly; the delimiter is checked only through the rewritten
  // text ('…' doubles quotes, #…# for dates, bare for numbers).
  for (const auto& c : cases) {
    EXPECT_EQ(ConditionText(c.c), QString::fromUtf8(c.text));
    QString why;
    const auto back = ParseConditionText(QString::fromUtf8(c.text), &why);
    ASSERT_TRUE(back) << c.text << " " << why.toStdString();
    EXPECT_EQ(ConditionText(*back), QString::fromUtf8(c.text));
    EXPECT_EQ(back->count, c.c.count);
    for (int k = 0; k < c.c.count; ++k) {
      EXPECT_EQ(back->parts[k].value, c.c.parts[k].value) << c.text;
      EXPECT_EQ(back->parts[k].op, c.c.parts[k].op) << c.text;
      EXPECT_EQ(back->parts[k].block, c.c.parts[k].block) << c.text;
    }
  }
}

// The parser refuses an empty text, trailing SQL or parentheses, block 0 or a leading zero, and
// mixed blank widths. It also refuses uppercase LIKE, double equals, unclosed quotes or hashes, a
// trailing join or blank, a fourth part, an unknown join and a name that is not a block.
TEST(ConditionText, RefusesWhatTheBuilderNeverWrites) {
  for (const char* text :
       {"", "[第1列]  =  'x'; DELETE FROM pj_rec", "[第1列] = 1 or 1=1", "[第1列] = 'a' or ([第2列] = 'b')",
        "[第0列] = 'a'", "[第01列] = 'a'", "[第1列]  = 'a'", "[第1列] == 'a'", "[第1列] LIKE 'a'", "[第1列] = 'a",
        "[第1列] = #2020/1/1", "[第1列] = 1)", "第1列 = 'a'", "[第1列] = 'a' and",
        "[第1列] = 'a' and [第2列] = 'b' and [第3列] = 'c' and [第4列] = 'd'", "[第1列] = 'a' xor [第2列] = 'b'",
        "[第1列] = 'a' ", "[pj_rec] = 'a'"}) {
    EXPECT_FALSE(ParseConditionText(QString::fromUtf8(text))) << text;
  }
}

TEST(ConditionText, SavedRowsKeepTheSpellingAsHeldAndLoadTrimmed) {
  const ConditionChoices c = choices({part(3, Q::Equal, "a", D::Quote), part(2, Q::Greater, "2020/1/1", D::Hash),
                                      part(4, Q::Less, "3", D::None, true, QueryJoin::Or)});
  const SavedConditionRow row = SavedRowOf(QStringLiteral("n"), c);
  // A saved row holds the operator and the join with one blank on each side. Delimiter code 1 is
  // the hash of the date part and 2 the bare number.
  EXPECT_EQ(row.op[0], " = ");
  EXPECT_EQ(row.join[1], " or ");
  EXPECT_EQ(row.delimiterCode[1], "1");
  EXPECT_EQ(row.delimiterCode[2], "2");
  const auto loaded = ChoicesOfSavedRow(row);
  ASSERT_TRUE(loaded);
  // The loaded choices write single blanks, which is the form the saved row holds.
  EXPECT_EQ(ConditionText(*loaded), "[第3列] = 'a' and [第2列] > #2020/1/1# or [第4列] < 3");
}

}  // namespace
