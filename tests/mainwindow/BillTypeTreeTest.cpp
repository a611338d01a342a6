// The category code rule and the tree built from zhong and billsort.ini.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include "CategoryTreeModel.h"
#include "MainWindowFixture.h"
#include "common/BillCode.h"
#include "WindowControls.h"

using namespace mh;

namespace {

// A real click on a node of the tree, scrolled into view first.
void clickNode(QTreeWidget& tree, QTreeWidgetItem* node) {
  tree.scrollToItem(node);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
}

}  // namespace

TEST(BillCode, CategoryIsThePartBeforeTheFirstDash) {
  const struct { const char* code; const char* category; } cases[] = {
      {"A1-P01", "A1"}, {"A-P01", "A"}, {"银甲-01", "银甲"}, {"A-1-2", "A"},
      {"AB", "AB"},     {"ABC-1", "AB"}, {"-X", "-X"},      {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(CategoryCodeOf(QString::fromUtf8(c.code)), QString::fromUtf8(c.category)) << c.code;
  }
}

TEST(CategoryTreeModel, GroupsCountsAndNamesCategories) {
  const QVector<BillTypeRow> rows = {{"01-P01", "工行支票"}, {"01-P02", "农行支票"}, {"A-1", "收据"},
                                     {"A1-9", "入库单"},     {"a1-3", "出库单"},     {"ZZ-1", "证书"}};
  const auto categories = tree::Categories(rows, [](const QString& code) {
    return code == "01" ? QStringLiteral("银行支票") : QString();
  });
  ASSERT_EQ(categories.size(), 4);
  EXPECT_EQ(categories[0].nodeText(), QStringLiteral("01.银行支票(2)"));
  // One-character code: "A-1" is not mixed up with the "A1" category.
  EXPECT_EQ(categories[1].nodeText(), QStringLiteral("A.(1)"));
  EXPECT_EQ(categories[2].nodeText(), QStringLiteral("A1.(2)"));
  EXPECT_EQ(categories[3].nodeText(), QStringLiteral("ZZ.(1)"));
  const auto a1 = tree::BillTypesOf(rows, QStringLiteral("A1"));
  ASSERT_EQ(a1.size(), 2);
  EXPECT_EQ(tree::BillTypeNodeText(a1[0]), QStringLiteral("[a1-3]出库单"));
  EXPECT_EQ(tree::BillCodeFromNodeText(QStringLiteral("[01-P01]工行支票")), QStringLiteral("01-P01"));
  EXPECT_EQ(tree::CountsText(0, 0), QStringLiteral("已用票据0个大类,0个品种"));
}

class TreeTest : public MainWindowFixture {};

TEST_F(TreeTest, RefreshBuildsRootsCategoriesAndCounts) {
  addBillTypes({{"01-P01", "工行支票"}, {"01-P02", "农行支票"}, {"A-1", "收据"}, {"Q9-1", "证书"}});
  writeGbk("billsort.ini", QStringLiteral("[票据种类]\r\n01=银行支票\r\nA=收据类\r\n"));
  ASSERT_TRUE(loadWindow());
  QTreeWidget* tree = mh::testing::controlsOf(*window).billTypeTree();
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("访问官方网站..."));
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("没有你要的票据？点这里！"));
  QTreeWidgetItem* all = tree->topLevelItem(2);
  EXPECT_EQ(all->text(0), QStringLiteral("全部已使用票据"));
  ASSERT_EQ(all->childCount(), 3);
  EXPECT_EQ(all->child(0)->text(0), QStringLiteral("01.银行支票(2)"));
  EXPECT_EQ(all->child(1)->text(0), QStringLiteral("A.收据类(1)"));
  EXPECT_EQ(all->child(2)->text(0), QStringLiteral("Q9.(1)"));
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Position), QStringLiteral("已用票据3个大类,4个品种"));

  // A category loads its bill types once; a rebuild forgets them.
  window->billTypes().nodeClicked(all->child(0));
  window->billTypes().nodeClicked(all->child(0));
  ASSERT_EQ(all->child(0)->childCount(), 2);
  EXPECT_FALSE(all->child(0)->isExpanded());  // the click loads, the plus box opens
  EXPECT_EQ(all->child(0)->child(1)->text(0), QStringLiteral("[01-P02]农行支票"));
  window->billTypes().refreshTree();
  EXPECT_EQ(tree->topLevelItem(2)->child(0)->childCount(), 0);
}

TEST_F(TreeTest, EmptyZhongGivesRootsOnly) {
  ASSERT_TRUE(loadWindow());
  EXPECT_EQ(mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(2)->childCount(), 0);
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Position), QStringLiteral("已用票据0个大类,0个品种"));
}

// The tree's pictures are the style's own, closed and open, at the sizes a
// tree draws.
TEST_F(TreeTest, TreePicturesAreTheStylesFolderPictures) {
  ASSERT_TRUE(loadWindow());
  const QStyle* style = QApplication::style();
  const struct {
    int row;
    QStyle::StandardPixmap kind;
  } cases[] = {{0, QStyle::SP_DriveNetIcon}, {1, QStyle::SP_FileDialogNewFolder}, {2, QStyle::SP_DirIcon}};
  for (const auto& c : cases) {
    const QIcon shown = mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(c.row)->icon(0);
    const QIcon styles = style->standardIcon(c.kind);
    for (const int size : {16, 32})
      for (const QIcon::State state : {QIcon::Off, QIcon::On})
        EXPECT_EQ(shown.pixmap(size, QIcon::Normal, state).toImage(), styles.pixmap(size, QIcon::Normal, state).toImage())
            << c.row << " " << size << " " << state;
  }
}

TEST_F(TreeTest, ChoosingABillTypeOpensIt) {
  addBillTypes({{"01-P01", "工行支票"}});
  ASSERT_TRUE(loadWindow());
  window->commands().setEnabled(mh::ToolbarCommand::New, false);
  QTreeWidgetItem* category = mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(2)->child(0);
  window->billTypes().nodeClicked(category);
  window->billTypes().nodeClicked(category->child(0));
  EXPECT_EQ(window->openBill().tpl.code, QStringLiteral("01-P01"));
  EXPECT_TRUE(mh::testing::controlsOf(*window).welcomePicture()->isHidden());
  EXPECT_TRUE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
}

TEST_F(TreeTest, RecordEntryIsToldOnlyOfABillTypeTheDesignerOpened) {
  addBillTypes({{"01-P01", "工行支票"}, {"01-P02", "农行支票"}});
  ASSERT_TRUE(loadWindow());
  QTreeWidgetItem* category = mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(2)->child(0);
  window->billTypes().nodeClicked(category);
  ASSERT_EQ(category->childCount(), 2);
  window->billTypes().nodeClicked(category->child(0));
  // Told after the designer opened it: the open bill already is the new one.
  EXPECT_EQ(records.opened, QStringList{"01-P01"});

  // A bill type whose blocks cannot be read stays unopened, and record entry
  // keeps the record of the one before.
  mh::dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")))->execute(QStringLiteral("DROP TABLE shuxing"));
  window->billTypes().nodeClicked(category->child(1));
  EXPECT_EQ(script->messages().size(), 1);
  EXPECT_EQ(records.opened, QStringList{"01-P01"});
  EXPECT_EQ(window->openBill().code(), QStringLiteral("01-P01"));
}

// A restore reads the tree again (a bill type the restored main database
// has appears), and the grid; the open bill type is not opened again.
TEST_F(TreeTest, ARestoreReadsTheTreeAgainAndLeavesTheOpenBillTypeAsLoaded) {
  addBillTypes({{"01-P01", "工行支票"}, {"01-P02", "农行支票"}});
  ASSERT_TRUE(loadWindow());
  QTreeWidget* tree = mh::testing::controlsOf(*window).billTypeTree();
  QTreeWidgetItem* category = tree->topLevelItem(2)->child(0);
  window->billTypes().nodeClicked(category);
  window->billTypes().nodeClicked(category->child(0));
  ASSERT_EQ(records.opened, QStringList{"01-P01"});
  const int reloads = records.gridReloads;

  addBillTypes({{"02-P01", "收据"}});  // what the restored main database holds
  window->billTypes().reloadAfterRestore();
  ASSERT_EQ(tree->topLevelItem(2)->childCount(), 2);
  EXPECT_EQ(tree->topLevelItem(2)->child(1)->text(0), QStringLiteral("02.(1)"));
  EXPECT_EQ(window->openBill().code(), QStringLiteral("01-P01"));
  EXPECT_EQ(records.opened, QStringList{"01-P01"});
  EXPECT_EQ(records.gridReloads, reloads + 1);
  EXPECT_TRUE(script->messages().isEmpty());
}

// After a restore that keeps the open bill type the tree lists open what the
// user had open, and the open bill type's category, with the open bill type
// highlighted.
TEST_F(TreeTest, ARestoreListsTheOpenBillTypeHighlightedInTheTreeAsTheUserLeftIt) {
  addBillTypes({{"01-P01", "工行支票"}, {"01-P02", "农行支票"}, {"A-1", "收据"}, {"Q9-1", "证书"}});
  ASSERT_TRUE(loadWindow());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTreeWidget* tree = mh::testing::controlsOf(*window).billTypeTree();
  const auto click = [tree](QTreeWidgetItem* node) { clickNode(*tree, node); };
  const auto category = [&](int i) { return tree->topLevelItem(2)->child(i); };
  // The user opens 全部已使用票据, then the categories 01 and A, and opens 01-P02.
  tree->expandItem(tree->topLevelItem(2));
  for (const int i : {0, 1}) {
    click(category(i));
    tree->expandItem(category(i));
  }
  click(category(0)->child(1));
  ASSERT_EQ(window->openBill().code(), QStringLiteral("01-P02"));

  const auto expectTreeAsLeft = [&](bool categoryAOpen) {
    ASSERT_EQ(tree->topLevelItem(2)->childCount(), 3);
    EXPECT_TRUE(tree->topLevelItem(2)->isExpanded());
    EXPECT_TRUE(category(0)->isExpanded());
    ASSERT_EQ(category(0)->childCount(), 2);
    EXPECT_EQ(category(1)->isExpanded(), categoryAOpen);
    EXPECT_EQ(category(1)->childCount(), categoryAOpen ? 1 : 0);
    EXPECT_FALSE(category(2)->isExpanded());
    EXPECT_EQ(tree->currentItem(), category(0)->child(1));
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{category(0)->child(1)});
    EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualItemRect(category(0)->child(1)).center()));
  };
  window->billTypes().reloadAfterRestore();
  expectTreeAsLeft(true);

  // The open bill type's category is listed open even where the user had
  // closed it, so that its node can be highlighted.
  tree->collapseItem(category(0));
  tree->collapseItem(category(1));
  tree->collapseItem(tree->topLevelItem(2));
  window->billTypes().reloadAfterRestore();
  expectTreeAsLeft(false);
  EXPECT_EQ(window->openBill().code(), QStringLiteral("01-P02"));
  EXPECT_TRUE(script->messages().isEmpty());
}

// A click on another bill type while the open one has unsaved work asks
// first; with "否" the open bill type stays open, and the tree goes on
// highlighting it, not the bill type clicked.
TEST_F(TreeTest, ABillTypeNotOpenedAfterTheQuestionLeavesTheHighlightOnTheOpenOne) {
  addBillTypes({{"01-P01", "工行支票"}, {"01-P02", "农行支票"}});
  ASSERT_TRUE(loadWindow());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QTreeWidget* tree = mh::testing::controlsOf(*window).billTypeTree();
  const auto click = [tree](QTreeWidgetItem* node) { clickNode(*tree, node); };
  QTreeWidgetItem* category = tree->topLevelItem(2)->child(0);
  tree->expandItem(tree->topLevelItem(2));
  click(category);
  ASSERT_EQ(category->childCount(), 2);
  QTreeWidgetItem* first = category->child(0);
  QTreeWidgetItem* second = category->child(1);
  click(first);
  ASSERT_EQ(window->openBill().code(), QStringLiteral("01-P01"));
  ASSERT_EQ(tree->currentItem(), first);

  records.changed = true;  // a record typed into and not saved
  script->answers.enqueue(mh::Dialogs::Answer::No);
  click(second);
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_TRUE(script->messages()[0].contains(QStringLiteral("仍要打开吗"))) << script->messages()[0].toStdString();
  EXPECT_EQ(window->openBill().code(), QStringLiteral("01-P01"));
  EXPECT_EQ(tree->currentItem(), first);
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{first});

  // "是" opens the one clicked, which the tree then highlights.
  script->answers.enqueue(mh::Dialogs::Answer::Yes);
  click(second);
  EXPECT_EQ(window->openBill().code(), QStringLiteral("01-P02"));
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{second});
}

TEST_F(TreeTest, WizardNodePassesTheSameGateAsTheToolbar) {
  ASSERT_TRUE(loadWindow());
  gateAnswer = false;
  window->billTypes().nodeClicked(mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(1));
  EXPECT_EQ(gates, QStringList{"运行票据设置向导"});
  EXPECT_TRUE(calls.isEmpty());
  gateAnswer = true;
  window->billTypes().nodeClicked(mh::testing::controlsOf(*window).billTypeTree()->topLevelItem(1));
  EXPECT_EQ(calls, QStringList{"CategoryWizardStep"});
}

TEST_F(TreeTest, DamagedMainDatabaseIsReportedNotFatal) {
  for (const QByteArray& damaged : {QByteArray("not a database"), QByteArray()}) {
    SCOPED_TRACE(damaged.size());
    script->shown.clear();
    folder.write(QStringLiteral("data/mhpy_bill.pr2"), damaged);
    ASSERT_TRUE(loadWindow());
    ASSERT_EQ(script->messages().size(), 1);
    EXPECT_EQ(script->messages().first(),
              QStringLiteral("出错了：不是可用的数据库文件：") + folder.file(QStringLiteral("data/mhpy_bill.pr2")));
    EXPECT_EQ(mh::testing::controlsOf(*window).billTypeTree()->topLevelItemCount(), 3);
  }
}
