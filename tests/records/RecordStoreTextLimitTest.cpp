// The import's fast path binds a text cell from its own bytes only while it
// fits its text column; the length is counted in UTF-16 units, as the
// column's own conversion counts it. Read back with plain SQL.
#include <gtest/gtest.h>

#include <vector>

#include "RecordFixture.h"
#include "records/RecordStore.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

class RecordStoreTextLimitTest : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"客户", "0"}, {"备注", "0"}});  // two TEXT(250) columns
    buildEmpty();
  }
  // Inserts one row: 甲, then text as a cell of its UTF-8 bytes, its length
  // given (units) or left to be counted (-1).
  RecordInsertResult insert(const QString& text, qsizetype units) {
    const QByteArray first = QStringLiteral("甲").toUtf8();
    const QByteArray second = text.toUtf8();
    bool given = false;
    return RecordWriter(store()).insertCells([&](std::vector<InsertCell>& row) {
      if (given) return RowFeed::End;
      given = true;
      row.assign(2, InsertCell{});
      row[0] = {InsertCell::Kind::Text, 0, first.constData(), first.size(), -1};
      row[1] = {InsertCell::Kind::Text, 0, second.constData(), second.size(), units};
      return RowFeed::Row;
    });
  }
  QStringList storedSeconds() const {
    auto db = dao::Database::open(recordDb());
    QStringList texts;
    for (const QVariantList& r : db->query(QStringLiteral("SELECT [第2列] FROM pj_rec ORDER BY ID")).readAll())
      texts << r[0].toString();
    db->close();
    return texts;
  }
};

TEST_F(RecordStoreTextLimitTest, ATextLongerThanItsColumnIsRefusedAndNothingIsWritten) {
  const QString fits(250, u'汉');                                    // 250 units, 750 bytes
  const QString over(251, u'汉');                                    // 251 units
  const QString pairOver = QString(249, u'汉') + QString::fromUcs4(U"𠀀");  // 249 + a surrogate pair: 251 units
  struct Case {
    const char* what;
    QString text;
    bool fits;
  } cases[] = {{"250", fits, true}, {"251", over, false}, {"249 and a pair", pairOver, false}};
  for (const Case& c : cases) {
    for (const qsizetype units : {qsizetype(-1), c.text.size()}) {
      SCOPED_TRACE(std::string(c.what) + (units < 0 ? " counted" : " given"));
      const QStringList before = storedSeconds();
      const RecordInsertResult result = insert(c.text, units);
      if (c.fits) {
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.inserted, 1);
        EXPECT_EQ(storedSeconds(), before + QStringList{c.text});
      } else {
        EXPECT_EQ(result.inserted, 0);
        ASSERT_EQ(result.failures.size(), 1);
        EXPECT_EQ(result.failures[0].row, 0);
        EXPECT_EQ(result.failures[0].block, 2);
        EXPECT_TRUE(result.failures[0].message.contains(QStringLiteral("250"))) << result.failures[0].message.toStdString();
        EXPECT_EQ(storedSeconds(), before);
      }
    }
  }
}

}  // namespace
