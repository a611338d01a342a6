// The packed record of a sheet's cells gives back what went in, row by row,
// from memory and from its file, and is let go once it passes its budget or
// its file cannot be made.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryFile>
#include <cstdlib>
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
  // 64 KB in memory, 1 MB in all. 11 bytes a number cell (type, column, 8
  // bytes, style): the budget passes after about 95,000 cells.
  RecordedSheet sheet(16 << 10, 64 << 10, 1 << 20);
  const RecordedSheet::Cell number{1, 'n', -1, 1.5, 0};
  const qint64 cells = (1 << 20) / 11 + 1;
  for (qint64 i = 0; i < cells; ++i) sheet.addCell(int(i / 20) + 1, number);
  sheet.finish();
  EXPECT_FALSE(sheet.complete());
  EXPECT_TRUE(sheet.overflowed());
  EXPECT_EQ(RecordedSheet::Cursor(sheet).nextRow(), 0);  // nothing kept
}

// Past what it holds in memory the record goes on in its file and reads
// back the same, a row's cells whichever side of a chunk they fall on.
TEST(RecordedSheetTest, ARecordLongerThanItsMemoryReadsBackFromItsFile) {
  RecordedSheet sheet(4 << 10, 32 << 10, 64 << 20);
  const std::string text = "甲乙丙";
  for (int row = 1; row <= 20000; ++row) {
    sheet.addCell(row, {1, 'n', -1, row + 0.25, 3});
    sheet.addCell(row, {2, 's', row % 7});
    if (row % 3 == 0) sheet.addCell(row, {9, 'i', -1, 0, 0, text.data(), text.size()});
  }
  sheet.finish();
  ASSERT_TRUE(sheet.complete());
  // 20,000 rows of at least 11 + 3 bytes: far past the 32 KB held in memory.
  EXPECT_GT(sheet.bytesInFile(), 250000);
  RecordedSheet::Cursor cursor(sheet);
  RecordedSheet::Cell c;
  int rows = 0;
  for (int row; (row = cursor.nextRow()) != 0; ++rows) {
    ASSERT_EQ(row, rows + 1);
    ASSERT_TRUE(cursor.nextCell(c));
    ASSERT_EQ(c.number, row + 0.25);
    ASSERT_EQ(c.style, 3);
    ASSERT_TRUE(cursor.nextCell(c));
    ASSERT_EQ(c.shared, row % 7);
    if (row % 3 == 0) {
      ASSERT_TRUE(cursor.nextCell(c));
      ASSERT_EQ(c.column, 9);
      ASSERT_EQ(std::string(c.text, c.textLength), text);
    }
    ASSERT_FALSE(cursor.nextCell(c));
  }
  EXPECT_EQ(rows, 20000);
  EXPECT_FALSE(cursor.failed());
}

TEST(RecordedSheetTest, ARecordWhoseFileCannotBeMadeIsLetGo) {
  // The temporary folder is a file: no file can be made in it.
  QTemporaryFile notAFolder;
  ASSERT_TRUE(notAFolder.open());
  const QByteArray before = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(notAFolder.fileName()));
  RecordedSheet sheet(4 << 10, 16 << 10, 64 << 20);
  for (int row = 1; row <= 5000; ++row) sheet.addCell(row, {1, 'n', -1, 1.0, 0});
  sheet.finish();
  if (before.isEmpty())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", before);
  EXPECT_FALSE(sheet.complete());
  EXPECT_TRUE(sheet.overflowed());
}
