// The rights dialog and its controller: the action list read from its file, duplicate and tampered rows dropped,
// and confirming writes every item with a new identity and its seal.
#include <QListWidget>
#include <QRegularExpression>

#include "AdminFixture.h"
#include "admin/Digests.h"
#include "admin/RightsDialog.h"
#include "admin/RightsController.h"
#include "admin/RightsTable.h"
#include "platform/Gbk.h"

using namespace admintest;
using mh::admin::RightsController;

namespace {

class RightsTest : public AdminFixture {
 protected:
  void writeActionList(const QString& text) { folder.write(QStringLiteral("billcan.txt"), mh::gbk::encode(text)); }

  struct Row { QString action, id2, seal, remark; };
  QList<Row> rows() {
    QList<Row> out;
    auto rs = db()->query(QStringLiteral("SELECT * FROM canshu ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext()) out.append({rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
    return out;
  }
};

}  // namespace

TEST_F(RightsTest, LoadListsTrimmedLinesTickedUnlessSealedAndRemovesDuplicates) {
  writeActionList(QStringLiteral("  票据预览功能  \r\n\r\n票据导入\r\n软件备份\r\n票据导出"));
  openAction(QStringLiteral("票据预览功能"), QStringLiteral("1111111"));
  // A seal carried over from another row does not open 票据导出.
  addRightsRow(QStringLiteral("票据导出"), QStringLiteral("2222222"), mh::admin::ParamDigest(QStringLiteral("1111111")));
  // Two rows sharing an ID2: only the lower ID survives opening the dialog.
  openAction(QStringLiteral("软件备份"), QStringLiteral("3333333"));
  addRightsRow(QStringLiteral("别的"), QStringLiteral("3333333"), QStringLiteral("N"));

  RightsController rights;
  ASSERT_TRUE(rights.load());
  const auto& items = rights.items();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0].action, QStringLiteral("票据预览功能"));
  EXPECT_FALSE(items[0].reserved);
  EXPECT_TRUE(items[1].reserved);   // no row
  EXPECT_FALSE(items[2].reserved);  // sealed, the duplicate removed
  EXPECT_TRUE(items[3].reserved);   // tampered
  EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM canshu WHERE ID2='3333333'")).toInt(), 1);
  EXPECT_EQ(db()->scalar(QStringLiteral("SELECT COUNT(*) FROM canshu WHERE [动作名称]='别的'")).toInt(), 0);
}

TEST_F(RightsTest, ConfirmWritesEveryItemWithNewIdsAndReports) {
  writeActionList(QStringLiteral("票据预览功能\n票据导入\n票据预览功能\n"));
  addRightsRow(QStringLiteral("禁用登录口令"), QStringLiteral("N"), QStringLiteral("N"));

  mh::admin::RightsDialog dialog(QStringLiteral("admin"));
  ASSERT_TRUE(dialog.loaded());
  ASSERT_EQ(dialog.actionList->count(), 3);  // a name listed twice gives two items
  dialog.actionList->item(0)->setCheckState(Qt::Unchecked);
  dialog.actionList->item(1)->setCheckState(Qt::Checked);
  dialog.actionList->item(2)->setCheckState(Qt::Checked);  // the later item decides the shared row
  dialog.confirm();
  EXPECT_EQ(dialogs->messages(),
            QStringList{QStringLiteral("已经成功设置了3个项目，其中2个项目为特权用户专享。")});
  EXPECT_EQ(dialogs->last()->title, QStringLiteral("权限控制"));

  auto first = rows();
  ASSERT_EQ(first.size(), 3);  // the login row and one row per distinct action
  EXPECT_EQ(first[1].action, QStringLiteral("票据预览功能"));
  EXPECT_EQ(first[1].seal, QStringLiteral("N"));
  EXPECT_TRUE(first[1].remark.startsWith(QStringLiteral("设置者:admin专享于")));
  EXPECT_EQ(first[2].action, QStringLiteral("票据导入"));
  for (int i = 1; i < 3; ++i) EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]{6}$")).match(first[i].id2).hasMatch());
  EXPECT_EQ(first[0].id2, QStringLiteral("N"));  // rows of unlisted names are left alone

  // Confirming again without changes gives new identities; an open item is sealed.
  RightsController again;
  ASSERT_TRUE(again.load());
  again.items()[0].reserved = false;
  again.items()[2].reserved = false;
  ASSERT_TRUE(again.confirm(QStringLiteral("设置者:admin")));
  auto second = rows();
  EXPECT_NE(second[1].id2, first[1].id2);
  EXPECT_NE(second[2].id2, first[2].id2);
  EXPECT_EQ(second[1].seal, mh::admin::ParamDigest(second[1].id2));
  EXPECT_TRUE(second[1].remark.startsWith(QStringLiteral("设置者:admin于")));
  EXPECT_TRUE(mh::admin::IsActionUnprotected(*db(), QStringLiteral("票据预览功能")));
  EXPECT_EQ(dialogs->messages().last(), QStringLiteral("已经成功设置了3个项目，其中1个项目为特权用户专享。"));
}

TEST_F(RightsTest, MissingActionListIsReportedAndNothingWritten) {
  RightsController rights;
  EXPECT_FALSE(rights.load());
  EXPECT_TRUE(rights.items().isEmpty());
  ASSERT_EQ(dialogs->shown.size(), 1);
  EXPECT_EQ(dialogs->shown[0].icon, mh::Dialogs::Icon::Warning);
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(RightsTest, NewRightsRowIdIsSevenDigitsAndFree) {
  auto main = db();
  for (int i = 0; i < 20; ++i) {
    const QString id2 = mh::admin::NewRightsRowId(*main);
    ASSERT_EQ(id2.size(), 7);
    EXPECT_GE(id2.toInt(), 1000000);
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT COUNT(*) FROM canshu WHERE ID2=?"), {id2}).toInt(), 0);
    addRightsRow(QStringLiteral("x"), id2, QStringLiteral("N"));
  }
}
