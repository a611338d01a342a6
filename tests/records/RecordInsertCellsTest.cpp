// The spreadsheet import's bulk insert below its window: the values it
// binds as they come (texts into text columns, ISO days into date columns,
// numbers into number columns) are only those the column's conversion
// would make; every other value goes through that conversion. Read back
// with plain SQL and the type SQLite keeps.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

class RecordInsertCellsTest : public RecordFixture {
 protected:
  static InsertCell text(const char* utf8) { return {InsertCell::Kind::Text, 0, utf8, qsizetype(std::strlen(utf8))}; }
  static InsertCell number(double value) { return {InsertCell::Kind::Number, value}; }

  RecordInsertResult insert(const std::vector<std::vector<InsertCell>>& rows) const {
    std::size_t next = 0;
    return RecordWriter(store()).insertCells([&](std::vector<InsertCell>& row) {
      if (next >= rows.size()) return RowFeed::End;
      row = rows[next++];
      return RowFeed::Row;
    });
  }
};

TEST_F(RecordInsertCellsTest, DaysThatDoNotExistAreRefusedAndNumbersGoIntoTextColumnsAsTexts) {
  setBlocks({{"名称", "0"}, {"日期", "1"}, {"金额", "2"}});
  buildEmpty();
  // Each looks like a plain day but names none: refused by its cell, and
  // nothing of the rows is kept.
  const struct {
    const char* day;
  } impossible[] = {{"2024-13-45"}, {"2023-02-29"}, {"0000-01-01"}, {"2024-00-10"}};
  for (const auto& c : impossible) {
    SCOPED_TRACE(c.day);
    const RecordInsertResult result = insert({{text("甲"), text("2024-02-29"), number(1)},
                                              {text("乙"), text(c.day), number(2)}});
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].row, 1);
    EXPECT_EQ(result.failures[0].block, 2);
    EXPECT_TRUE(result.failures[0].message.contains(QString::fromLatin1(c.day))) << result.failures[0].message.toStdString();
    EXPECT_EQ(result.inserted, 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM pj_rec").toInt(), 0);
  }

  // A number handed to a text column is stored as text; a real day and a
  // number in their own columns as they came.
  const RecordInsertResult result =
      insert({{number(12.5), text("2024-02-29"), number(3.25)}, {number(-7), text("2024-12-31"), text("8")}});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.inserted, 2);
  EXPECT_EQ(stored("SELECT group_concat(typeof([第1列]) || ':' || [第1列] || '|' || typeof([第2列]) || ':' || "
                   "[第2列] || '|' || typeof([第3列]) || ':' || [第3列], ';') FROM (SELECT * FROM pj_rec ORDER BY ID)")
                .toString(),
            QStringLiteral("text:12.5|text:2024-02-29|real:3.25;text:-7|text:2024-12-31|real:8.0"));
}

}  // namespace
