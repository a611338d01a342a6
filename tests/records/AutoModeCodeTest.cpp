#include <gtest/gtest.h>

#include "records/AutoModeCode.h"

using mh::AutoModeCode;

namespace {

// Stored codes as the designer writes them, read apart by hand.
TEST(AutoModeCode, StoredCodesReadIntoTheirParts) {
  const struct {
    const char* stored;
    char16_t mode, variant;  // 0 = none
    const char* parameter;
    bool computes;
    int leadingBlock;
  } cases[] = {
      {"", 0, 0, "", false, -1},
      {"0/0", u'0', u'0', "", false, -1},
      {"C/1/", u'C', u'1', "", false, -1},                   // a serial number waiting for its counter
      {"B/3/(2+5)*3$2", u'B', u'3', "(2+5)*3$2", true, -1},  // a formula starts with a bracket
      {"A/2/12~3", u'A', u'2', "12~3", true, 12},
      {"G/1/张三", u'G', u'1', "张三", true, -1},  // a signature names its operator
      {"F/1/20240101", u'F', u'1', "20240101", true, 20240101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const AutoModeCode code = AutoModeCode::parse(QString::fromUtf8(c.stored));
    EXPECT_EQ(code.code, QString::fromUtf8(c.stored));
    EXPECT_EQ(code.mode, c.mode ? QChar(c.mode) : QChar());
    EXPECT_EQ(code.variant, c.variant ? QChar(c.variant) : QChar());
    EXPECT_EQ(code.parameter, QString::fromUtf8(c.parameter));
    EXPECT_EQ(code.computes(), c.computes);
    EXPECT_EQ(code.leadingBlockNumber(), c.leadingBlock);
  }
}

}  // namespace
