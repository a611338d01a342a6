// The packed record of a sheet's cells gives back what went in, row by row,
// and is let go once it passes its budget.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/spreadsheet/RecordedSheet.h"

using namespace mh;

TEST(RecordedSheetTest, GivesBackEveryKindOfCellRowByRow) {
  RecordedSheet sheet;
  const std::string text(70000, 'x');  // a length of three 7-bit groups
  RecordedSheet::Cell shared{3, 's', 1999999};
  RecordedSheet::Cell number{16384, 'n', -1, -0.1, -1};  // a style that is no number
  RecordedSheet::Cell styled{1, 'n', -1, 45000.5, 70000};
  RecordedSheet::Cell inlineText{2, 'i', -1, 0, 0, text.data(), text.size()};
  RecordedSheet::Cell empty{5, 'e', -1, 0, 0, "", 0};
  sheet.addCell(2, shared);
  sheet.addCell(2, number);
  sheet.addCell(1048576, styled);
  sheet.addCell(1048576, inlineText);
  sheet.addCell(1048576, empty);
  sheet.finish();
  ASSERT_TRUE(sheet.complete());

  RecordedSheet::Cursor cursor(sheet);
  RecordedSheet::Cell c;
  EXPECT_EQ(cursor.nextRow(), 2);
  ASSERT_TRUE(cursor.nextCell(c));
  EXPECT_EQ(c.column, 3);
  EXPECT_EQ(c.type, 's');
  EXPECT_EQ(c.shared, 1999999);
  ASSERT_TRUE(cursor.nextCell(c));
  EXPECT_EQ(c.column, 16384);
  EXPECT_EQ(c.type, 'n');
  EXPECT_EQ(c.number, -0.1);
  EXPECT_EQ(c.style, -1);
  EXPECT_FALSE(cursor.nextCell(c));
  EXPECT_EQ(cursor.nextRow(), 1048576);
  ASSERT_TRUE(cursor.nextCell(c));
  EXPECT_EQ(c.number, 45000.5);
  EXPECT_EQ(c.style, 70000);
  ASSERT_TRUE(cursor.nextCell(c));
  EXPECT_EQ(c.type, 'i');
  EXPECT_EQ(std::string(c.text, c.textLength), text);
  ASSERT_TRUE(cursor.nextCell(c));
  EXPECT_EQ(c.type, 'e');
  EXPECT_EQ(c.column, 5);
  EXPECT_EQ(c.textLength, 0u);
  EXPECT_FALSE(cursor.nextCell(c));
  EXPECT_EQ(cursor.nextRow(), 0);
}

TEST(RecordedSheetTest, ARecordPastItsBudgetIsLetGoAndNeverComplete) {
  RecordedSheet sheet;
  // 11 bytes a number cell (type, column, 8 bytes, style) with a row mark
  // every 20 cells: the budget passes after about 2.2 million cells.
  const RecordedSheet::Cell number{1, 'n', -1, 1.5, 0};
  const qint64 cells = RecordedSheet::kBudgetBytes / 11 + 1;
  for (qint64 i = 0; i < cells; ++i) sheet.addCell(int(i / 20) + 1, number);
  sheet.finish();
  EXPECT_FALSE(sheet.complete());
  EXPECT_EQ(RecordedSheet::Cursor(sheet).nextRow(), 0);  // nothing kept
}
