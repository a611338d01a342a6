// Saved query conditions of a bill type: stored, listed, loaded and deleted by name, a tampered row refused, and
// nothing listed without a record database.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "records/SavedConditionStore.h"
#include "reports/ConditionController.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

class SavedConditionStoreTest : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"客户", "0"}, {"日期", "1"}, {"金额", "2"}});
    buildEmpty();
    RecordWriter(store()).save(bill.tpl, record({"甲", "2020/01/05", "10"}));
    RecordWriter(store()).save(bill.tpl, record({"乙", "2020/02/18", "20"}));
  }
  ConditionController controller() {
    return ConditionController(
        {{"客户", StatisticRole::None}, {"日期", StatisticRole::Date}, {"金额", StatisticRole::Amount}},
        store().recordColumns());
  }
  SavedConditionStore saved() const { return SavedConditionStore(recordDb()); }
  // A column of the first tj row of that name, read with plain SQL.
  QVariant column(const char* name, const char* col) const {
    return stored(QStringLiteral("SELECT [") + QString::fromUtf8(col) +
                      QStringLiteral("] FROM tj WHERE [条件名] = ? ORDER BY ID"),
                  {QString::fromUtf8(name)});
  }
};

TEST_F(SavedConditionStoreTest, StoresListsLoadsAndDeletesByName) {
  ConditionController c = controller();
  c.setValue(0, QStringLiteral("O'Brien"));
  saved().save(SavedRowOf(QStringLiteral("单一'条件"), c.choices()));  // form A
  c.setTicked(1, true);
  c.chooseField(1, 2);
  c.setValue(1, QStringLiteral("15"));
  c.setTicked(2, true);
  c.setJoin(2, QueryJoin::Or);
  c.chooseField(2, 1);
  c.setValue(2, QStringLiteral("2020/1/1"));
  saved().save(SavedRowOf(QStringLiteral("三个"), c.choices()));       // form C
  saved().save(SavedRowOf(QStringLiteral("单一'条件"), c.choices()));  // the same name again

  EXPECT_EQ(saved().names(), QStringList({"单一'条件", "三个", "单一'条件"}));
  // Form A leaves the columns of conditions 2 and 3 Null; the operator as held.
  EXPECT_EQ(column("单一'条件", "关系2").toString(), " = ");
  EXPECT_EQ(column("单一'条件", "文本1").toString(), "O'Brien");
  EXPECT_TRUE(column("单一'条件", "字段3").isNull());
  EXPECT_TRUE(column("单一'条件", "并或1").isNull());
  EXPECT_TRUE(column("单一'条件", "文本3").isNull());
  EXPECT_EQ(column("三个", "并或2").toString(), " or ");
  EXPECT_EQ(column("三个", "前后缀2").toString(), "2");
  EXPECT_EQ(column("三个", "前后缀3").toString(), "1");

  // Picking a name puts its first row in force, trimmed: one blank each side.
  ConditionController picker = controller();
  EXPECT_FALSE(picker.takeSaved(QStringLiteral("单一'条件"), saved().load(QStringLiteral("单一'条件"))));
  EXPECT_EQ(picker.inForceText(), "[第1列] = 'O''Brien'");
  EXPECT_FALSE(picker.ticked(1));
  EXPECT_FALSE(picker.takeSaved(QStringLiteral("三个"), saved().load(QStringLiteral("三个"))));
  EXPECT_EQ(picker.inForceText(), "[第1列] = 'O''Brien' and [第3列] = 15 or [第2列] = #2020/1/1#");
  EXPECT_TRUE(picker.ticked(2));
  EXPECT_EQ(picker.choices().parts[2].join, QueryJoin::Or);

  EXPECT_EQ(saved().remove(QStringLiteral("单一'条件")), 2);
  EXPECT_EQ(saved().names(), QStringList({"三个"}));
  EXPECT_FALSE(saved().load(QStringLiteral("单一'条件")));
}

TEST_F(SavedConditionStoreTest, ATamperedRowIsRefusedNamingIt) {
  const struct {
    const char* name;
    const char* field;
    const char* op;
    const char* code;
    const char* value;
    const char* says;
  } rows[] = {
      {"注入", "1", "= 'x' OR 1=1 --", "0", "x", "比较方式"},
      {"列号", "1) OR (1", "=", "0", "x", "列号“1) OR (1”无效"},
      {"没有的列", "9", "=", "0", "x", "第9列"},
      {"错的日期", "2", "=", "1", "明天", "时间格式"},
      {"属性不符", "3", "=", "0", "10", "统计属性"},  // a quoted value on the number block
  };
  for (const auto& r : rows) {
    auto db = dao::Database::open(recordDb());
    db->execute(QStringLiteral("INSERT INTO tj ([条件名],[字段1],[关系2],[前后缀1],[文本1]) VALUES (?,?,?,?,?)"),
                {QString::fromUtf8(r.name), QString::fromUtf8(r.field), QString::fromUtf8(r.op),
                 QString::fromUtf8(r.code), QString::fromUtf8(r.value)});
    db->close();
    ConditionController c = controller();
    const auto refused = c.takeSaved(QString::fromUtf8(r.name), saved().load(QString::fromUtf8(r.name)));
    ASSERT_TRUE(refused) << r.name;
    EXPECT_TRUE(
        refused->text.startsWith(QStringLiteral("保存的条件【") + QString::fromUtf8(r.name) + QStringLiteral("】")))
        << refused->text.toStdString();
    EXPECT_TRUE(refused->text.contains(QString::fromUtf8(r.says))) << refused->text.toStdString();
    EXPECT_FALSE(c.inForce());
  }
  // The rows were only read: pj_rec still holds both records.
  EXPECT_EQ(store().count(), 2);
}

TEST_F(SavedConditionStoreTest, NoRecordDatabaseListsNothing) {
  const SavedConditionStore none(folder.file(QStringLiteral("data_none.dat")));
  EXPECT_TRUE(none.names().isEmpty());
  EXPECT_FALSE(none.load(QStringLiteral("x")));
  EXPECT_THROW(none.save(SavedConditionRow{QStringLiteral("x"), {QStringLiteral("1")}}), dao::Error);
}

}  // namespace
