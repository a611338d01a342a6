// The serial number control: the next number, a used-up counter, counters without a trailing digit, numbers
// never taken twice or below the counter; and vertical text.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/DaoDatabase.h"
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

TEST(NumberControlTest, NextNumberAsText) {
  DialogScript script;
  EXPECT_EQ(NextNumber("K00C0001"), "K00C0002");
  EXPECT_EQ(NextNumber("99"), QString::fromUtf8(kNumberOverflow));
  EXPECT_EQ(NextNumber(""), "");
  EXPECT_EQ(NextNumberOf("").status, NextNumberStatus::Empty);  // the caller warns with kMissingStartNumberMessage
  EXPECT_TRUE(script->shown.isEmpty());
}

TEST(NumberControlTest, ACounterAtAllNinesKeepsItsLastNumberAndRefusesNewRecords) {
  DialogScript script;
  NumberControlState counter{"K98", false};
  EXPECT_EQ(NewRecordRefusal(counter), "");
  EXPECT_TRUE(AdvanceAfterStoredRecord(counter));
  EXPECT_EQ(counter.value, "K99");
  EXPECT_TRUE(script->shown.isEmpty());

  QString warning;
  EXPECT_FALSE(AdvanceAfterStoredRecord(counter, &warning));  // K99 was stored; K100 would need a third digit
  EXPECT_EQ(counter.value, "K99");
  EXPECT_TRUE(counter.exhausted);
  EXPECT_TRUE(warning.contains("K99"));
  EXPECT_TRUE(script->shown.isEmpty());
  EXPECT_FALSE(NewRecordRefusal(counter).isEmpty());

  counter = NumberControlState{"K100", false};  // the start number was changed
  EXPECT_EQ(NewRecordRefusal(counter), "");
}

TEST(NumberControlTest, AUsedUpCounterIsStillRefusedWhenTheBillIsOpenedAgain) {
  // The exhausted mark lives in memory only; opening the bill asks the stored
  // records whether its last number is taken.
  struct Case { const char* stored; bool onRecord; bool asked; bool exhausted; } cases[] = {
      {"K999", true, true, true},      // given to a record before the restart
      {"K999", false, true, false},    // a start number of nines not used yet
      {"K12A", true, true, true},      // no trailing digit, already stored
      {"数字超位", false, false, true},  // left by an older save
      {"K0007", true, false, false},   // has a successor: never looked up
      {"", false, false, false},       // no number control
  };
  for (const auto& c : cases) {
    bool asked = false;
    const NumberControlState state = OpenNumberControl(QString::fromUtf8(c.stored), [&](const QString& number) {
      asked = true;
      EXPECT_EQ(number, QString::fromUtf8(c.stored));
      return c.onRecord;
    });
    EXPECT_EQ(asked, c.asked) << c.stored;
    EXPECT_EQ(state.exhausted, c.exhausted) << c.stored;
    EXPECT_EQ(state.value, QString::fromUtf8(c.stored)) << c.stored;
    EXPECT_EQ(NewRecordRefusal(state).isEmpty(), !c.exhausted) << c.stored;
  }
  EXPECT_TRUE(OpenNumberControl(QStringLiteral("K999")).exhausted);  // no lookup: never give a number twice
  EXPECT_TRUE(NewRecordRefusal(OpenNumberControl(QString::fromUtf8(kNumberOverflow))).startsWith("号码控制已经超位"));
}

TEST(NumberControlTest, ACounterWithoutTrailingDigitIsKeptWithItsOwnWarning) {
  DialogScript script;
  NumberControlState counter{"NO-A", false};
  QString warning;
  EXPECT_FALSE(AdvanceAfterStoredRecord(counter, &warning));
  EXPECT_EQ(counter.value, "NO-A");
  EXPECT_TRUE(counter.exhausted);
  EXPECT_TRUE(warning.startsWith("号码控制NO-A不以数字结尾")) << warning.toStdString();
  EXPECT_TRUE(script->shown.isEmpty());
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

TEST(NumberControlTest, TakenNumbersAreNeverOnAStoredRecordAndNeverBelowTheCounter) {
  TempFolder folder;
  auto db = dao::Database::open(folder.file(QStringLiteral("data_01-A.dat")), dao::Database::OpenMode::Create);
  db->executeScript(QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY, [第1列] TEXT(250) COLLATE NOCASE)"));
  const auto storeOnly = [&](std::initializer_list<const char*> numbers) {
    db->execute(QStringLiteral("DELETE FROM pj_rec"));
    for (const char* n : numbers)
      db->execute(QStringLiteral("INSERT INTO pj_rec ([第1列]) VALUES (?)"), {QString::fromUtf8(n)});
  };
  const QString column = QStringLiteral("第1列");
  struct Case {
    std::initializer_list<const char*> stored;
    const char* counter;
    const char* taken;
  } cases[] = {
      {{}, "K0001", "K0001"},
      {{"K0001", "K0002"}, "K0003", "K0003"},  // counter ahead: used as it is
      {{"K0001", "K0002"}, "K0002", "K0003"},  // counter left behind by a cut-short save
      {{"K0001", "K0002"}, "K0001", "K0003"},  // counter set back: no number again
      {{"K0050", "K00A9", "K050", "L0099", "k0090", "K0049x"}, "K0001", "K0051"},  // only K + 4 digits count
      {{"K0099"}, "K0010", "K0100"},
      {{"A*[5", "AB[9", "A*[x"}, "A*[1", "A*[6"},  // glob characters in the text are literal
      {{"K0001"}, "ABC", "ABC"},                   // no digits, not stored yet
  };
  for (const auto& c : cases) {
    storeOnly(c.stored);
    EXPECT_EQ(TakeSerialNumber(*db, column, QString::fromUtf8(c.counter)), QString::fromUtf8(c.taken)) << c.counter;
  }
  // A series used up, and a number without digits already stored: refused.
  for (const auto& [stored, counter, last] : {std::tuple{"K9999", "K0001", "K9999"}, std::tuple{"ABC", "ABC", "ABC"}}) {
    storeOnly({stored});
    try {
      TakeSerialNumber(*db, column, QString::fromUtf8(counter));
      ADD_FAILURE() << counter << " was handed out again";
    } catch (const dao::Error& e) {
      EXPECT_TRUE(e.description().startsWith(QStringLiteral("号码控制已用到") + QString::fromUtf8(last)))
          << e.description().toStdString();
    }
  }
  db->close();
}
