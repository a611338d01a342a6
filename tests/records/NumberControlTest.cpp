#include <gtest/gtest.h>

#include "platform/ScriptedDialogs.h"
#include "records/NumberControl.h"

using namespace mh;

TEST(NumberControlTest, NextNumberCountsTheTrailingDigitsKeepingTheirWidth) {
  struct Case { const char* value; NextNumberStatus status; const char* next; } cases[] = {
      {"K00C0001", NextNumberStatus::Ok, "K00C0002"},
      {"A12B3", NextNumberStatus::Ok, "A12B4"},
      {"001", NextNumberStatus::Ok, "002"},
      {"K0099", NextNumberStatus::Ok, "K0100"},
      {"K0999", NextNumberStatus::Ok, "K1000"},
      {"20240000000000000001", NextNumberStatus::Ok, "20240000000000000002"},
      {"K999", NextNumberStatus::AllNines, ""},
      {"9", NextNumberStatus::AllNines, ""},
      {"K00", NextNumberStatus::Ok, "K01"},
      {"数字超位", NextNumberStatus::NoDigits, ""},
      {"K12A", NextNumberStatus::NoDigits, ""},
      {"", NextNumberStatus::Empty, ""},
  };
  for (const auto& c : cases) {
    const NextNumberResult r = NextNumberOf(QString::fromUtf8(c.value));
    EXPECT_EQ(r.status, c.status) << c.value;
    EXPECT_EQ(r.value, QString::fromUtf8(c.next)) << c.value;
  }
}

TEST(NumberControlTest, NextNumberWarnsOnAMissingStartNumber) {
  DialogScript script;
  EXPECT_EQ(NextNumber("K00C0001"), "K00C0002");
  EXPECT_EQ(NextNumber("99"), QString::fromUtf8(kNumberOverflow));
  EXPECT_TRUE(script->shown.isEmpty());
  EXPECT_EQ(NextNumber(""), "");
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].text, "票据已经设置了号码控制，但您尚未在票据向导的\r\n第二步录入起始号码，请补充录入。");
  EXPECT_EQ(script->shown[0].icon, Dialogs::Icon::Warning);
}

TEST(NumberControlTest, ACounterAtAllNinesKeepsItsLastNumberAndRefusesNewRecords) {
  DialogScript script;
  NumberControlState counter{"K98", false};
  EXPECT_EQ(NewRecordRefusal(counter), "");
  EXPECT_TRUE(AdvanceAfterStoredRecord(counter));
  EXPECT_EQ(counter.value, "K99");
  EXPECT_TRUE(script->shown.isEmpty());

  EXPECT_FALSE(AdvanceAfterStoredRecord(counter));  // K99 was stored; K100 would need a third digit
  EXPECT_EQ(counter.value, "K99");
  EXPECT_TRUE(counter.exhausted);
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(script->shown[0].text.contains("K99"));
  EXPECT_FALSE(NewRecordRefusal(counter).isEmpty());

  counter = NumberControlState{"K100", false};  // the start number was changed
  EXPECT_EQ(NewRecordRefusal(counter), "");
}

TEST(NumberControlTest, ABillWithoutNumberControlIsNotAdvanced) {
  DialogScript script;
  NumberControlState none;
  EXPECT_FALSE(AdvanceAfterStoredRecord(none));
  EXPECT_FALSE(none.exhausted);
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(NumberControlTest, VerticalTextPutsALineBreakBeforeEachCharacter) {
  EXPECT_EQ(VerticalText("第一联"), "\r\n第\r\n一\r\n联");
  EXPECT_EQ(VerticalText("记账 "), "\r\n记\r\n账\r\n ");
  EXPECT_EQ(VerticalText(""), "");
}
