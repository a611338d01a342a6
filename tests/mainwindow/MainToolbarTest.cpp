// The main toolbar's refusals, gates and the lock question.
#include <gtest/gtest.h>

#include "designer/AttributePanel.h"
#include "MainWindowFixture.h"
#include "ToolbarCommands.h"
#include "PopupMenus.h"
#include "HelpDialog.h"
#include "ToolbarDispatcher.h"
#include "platform/PictureBox.h"
#include "WindowControls.h"

#include <QMenu>
#include <QTest>
#include <QTreeWidget>

using namespace mh;

class ToolbarTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(loadWindow());
    window->resize(1200, 800);
    window->layoutPass();
  }
};

TEST_F(ToolbarTest, RefusalsWithoutABillType) {
  window->commands().run(mh::ToolbarCommand::Lock);
  window->commands().run(mh::ToolbarCommand::Save);
  EXPECT_EQ(script->messages(), (QStringList{"在左侧点选一种票据后，才可以对其解锁或者锁定！",
                                             "请先选择一种票据，改变其中的打印要素后，才需要保存！"}));
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(window->openBill().locked);
}

TEST_F(ToolbarTest, NewRecordRefusals) {
  openBill(QStringLiteral("01-P01"), 0);
  // No blocks: refused before anything is marked pending.
  window->commands().run(mh::ToolbarCommand::New);
  EXPECT_EQ(script->messages(), QStringList{"在左侧点选一种票据后再增加明细！"});
  EXPECT_FALSE(records.pending);
  EXPECT_TRUE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
  EXPECT_TRUE(calls.isEmpty());

  openBill(QStringLiteral("01-P01"), 2);
  window->commands().run(mh::ToolbarCommand::New);
  EXPECT_TRUE(records.pending);
  EXPECT_FALSE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
  window->commands().run(mh::ToolbarCommand::New);
  EXPECT_EQ(script->messages().last(), QStringLiteral("上次新增明细还没有保存，现在不需要再新增！"));
  EXPECT_EQ(calls, QStringList{"startNewRecord(1)"});
}

// Every call adds a block; the button is disabled after the first, so further
// blocks come from the canvas.
TEST_F(ToolbarTest, NewBlockAddsABlockAndDisablesTheButton) {
  openBill(QStringLiteral("01-P01"), 2);
  window->openBill().locked = false;
  window->commands().run(mh::ToolbarCommand::New);
  EXPECT_FALSE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
  window->commands().run(mh::ToolbarCommand::New);
  EXPECT_EQ(window->openBill().tpl.count(), 4);
}

TEST_F(ToolbarTest, LockingWithUnsavedBlocksAsksAndLocksAlsoWhenTheSaveIsRefused) {
  addBillTypes({{"01-P01", "工行支票"}});
  openBill(QStringLiteral("01-P01"), 2);
  // A number control without its block: the template save refuses.
  window->openBill().numberControl.value = QStringLiteral("No.0001");
  window->commands().run(mh::ToolbarCommand::Lock);
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_FALSE(window->attributePanel().isHidden());
  window->designer().setBlocksDirty(true);

  script->answers.enqueue(Dialogs::Answer::No);
  window->commands().run(mh::ToolbarCommand::Lock);
  EXPECT_FALSE(window->openBill().locked);
  EXPECT_EQ(script->messages().size(), 1);
  EXPECT_EQ(script->last()->text, QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？"));

  script->answers.enqueue(Dialogs::Answer::Yes);
  window->commands().run(mh::ToolbarCommand::Lock);
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已经启用了号码控制"))) << script->last()->text.toStdString();
  EXPECT_TRUE(window->openBill().locked);  // locked although the save was refused
  EXPECT_TRUE(window->attributePanel().isHidden());
  EXPECT_TRUE(window->designer().blocksDirty());  // still unsaved

  window->commands().run(mh::ToolbarCommand::Lock);  // unlock again
  ASSERT_FALSE(window->openBill().locked);
  window->openBill().numberControl.value.clear();
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->commands().run(mh::ToolbarCommand::Lock);
  EXPECT_EQ(script->last()->text, QStringLiteral("已经成功保存了2个字块信息"));
  EXPECT_TRUE(window->openBill().locked);
  EXPECT_FALSE(window->designer().blocksDirty());
}

TEST_F(ToolbarTest, GatedCommandsAndPreviewCopies) {
  gateAnswer = false;
  window->commands().run(mh::ToolbarCommand::BillTypeWizard);
  window->commands().run(mh::ToolbarCommand::Print);
  EXPECT_EQ(gates, (QStringList{"运行票据设置向导", "票据预览功能"}));
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(script->messages().isEmpty());

  gateAnswer = true;
  window->commands().run(mh::ToolbarCommand::Print);
  EXPECT_EQ(calls, QStringList{"printShownRecord"});
}

TEST(ToolbarToolTips, FollowTheLockState) {
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(ToolbarCommand::Lock, true), QStringLiteral("当前为锁定状态，点击可调整当前票据的各打印位"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(ToolbarCommand::Lock, false), QStringLiteral("当前为解锁状态，点击锁定"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(ToolbarCommand::New, false), QStringLiteral("增加一个新打印位(字块)"));
}

// The buttons as the user sees them, found by their names: each stands
// where its place in the row puts it, shows its own command's tooltip, and a
// real click runs its own command and nothing else's.
TEST_F(ToolbarTest, EachButtonRunsItsOwnCommand) {
  addBillTypes({{"01-P01", "工行支票"}});
  openBill(QStringLiteral("01-P01"), 2);
  window->layoutPass();
  bool toolsShown = false;
  admin->tools = [&] { toolsShown = true; };
  PopupMenus& menus = window->popupMenus();
  // What a click did, as the user would see it: gates asked, commands run,
  // boxes, menus and windows shown, the lock changed.
  qsizetype gatesBefore = 0, callsBefore = 0, shownBefore = 0;
  bool lockedBefore = window->openBill().locked;
  const auto seen = [&] {
    QStringList what;
    for (const QString& g : gates.mid(gatesBefore)) what << QStringLiteral("权限:") + g;
    for (const QString& c : calls.mid(callsBefore)) what << c;
    for (const QString& m : script->messages().mid(shownBefore)) what << QStringLiteral("提示:") + m;
    for (const auto& [menu, name] : {std::pair{menus.recordInsertionMenu, "明细增加方式菜单"},
                                     std::pair{menus.blockInsertionMenu, "字块增加方式菜单"},
                                     std::pair{menus.saveOptionsMenu, "更多选项菜单"}})
      if (menu->isVisible()) {
        what << QString::fromUtf8(name);
        menu->hide();
      }
    if (toolsShown) what << QStringLiteral("工具组");
    if (window->helpDialog().isVisible()) {
      what << QStringLiteral("帮助与版本说明");
      window->helpDialog().hide();
    }
    if (window->openBill().locked != lockedBefore)
      what << (window->openBill().locked ? QStringLiteral("锁定") : QStringLiteral("解锁"));
    gatesBefore = gates.size(), callsBefore = calls.size(), shownBefore = script->messages().size();
    lockedBefore = window->openBill().locked;
    toolsShown = false;
    return what;
  };
  struct Case {
    const char* name;
    const char* toolTip;
    QStringList ran;
  };
  const Case cases[] = {
      {"billTypeWizardButton", "票据种类的管理", {"权限:运行票据设置向导", "CategoryWizardStep"}},
      {"lockButton", "当前为锁定状态，点击可调整当前票据的各打印位", {"解锁"}},
      // Unlocked now: the new button adds a block, its menu is the blocks'.
      {"newButton", "增加一个新打印位(字块)", {}},
      {"insertionModeButton", "设置字块增加方式...", {"字块增加方式菜单"}},
      {"saveButton", "保存", {"提示:已经成功保存了3个字块信息"}},
      {"saveOptionsButton", "更多选项...", {"更多选项菜单"}},
      {"calibrationButton", "打印机校准向导(仅需一次)", {"CalibrationWizard"}},
      {"printButton", "打印预览与打印", {"权限:票据预览功能", "printShownRecord"}},
      {"toolsButton", "工具组", {"工具组"}},
      {"helpButton", "帮助与版本说明", {"帮助与版本说明"}},
  };
  int left = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = window->findChild<PictureBox*>(QString::fromLatin1(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_GT(button->x(), left);  // the row stands in the order of the table above
    left = button->x();
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.toolTip));
    const int blocks = window->openBill().tpl.count();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen(), c.ran);
    if (QString::fromLatin1(c.name) == QLatin1String("newButton")) EXPECT_EQ(window->openBill().tpl.count(), blocks + 1);
  }
}

// A button shows its command's state: disabled by name, its click runs
// nothing; enabled by name, a real click runs the command.
TEST_F(ToolbarTest, AButtonFollowsItsCommandByName) {
  openBill(QStringLiteral("01-P01"), 2);
  window->show();
  PictureBox* button = mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New);
  window->commands().setEnabled(mh::ToolbarCommand::New, false);
  EXPECT_FALSE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(calls.isEmpty());
  window->commands().setEnabled(mh::ToolbarCommand::New, true);
  EXPECT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(calls, QStringList{"startNewRecord(1)"});
  EXPECT_FALSE(window->commands().isEnabled(mh::ToolbarCommand::New));
  EXPECT_FALSE(button->isEnabled());
}
