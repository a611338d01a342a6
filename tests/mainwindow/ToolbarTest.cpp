// The main toolbar's refusals, gates and the lock question.
#include <gtest/gtest.h>

#include "designer/AttributePanel.h"
#include "MainWindowFixture.h"
#include "ToolbarDispatcher.h"
#include "platform/PictureBox.h"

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
  window->DispatchToolbarCommand(2);
  window->DispatchToolbarCommand(5);
  EXPECT_EQ(script->messages(), (QStringList{"在左侧点选一种票据后，才可以对其解锁或者锁定！",
                                             "请先选择一种票据，改变其中的打印要素后，才需要保存！"}));
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(window->openBill().locked);
  window->DispatchToolbarCommand(0);
  window->DispatchToolbarCommand(11);
  EXPECT_EQ(script->messages().size(), 2);
}

TEST_F(ToolbarTest, NewRecordRefusals) {
  openBill(QStringLiteral("01-P01"), 0);
  // No blocks: refused before anything is marked pending.
  window->DispatchToolbarCommand(3);
  EXPECT_EQ(script->messages(), QStringList{"在左侧点选一种票据后再增加明细！"});
  EXPECT_FALSE(records.pending);
  EXPECT_TRUE(window->toolbarButtons[3]->isEnabled());
  EXPECT_TRUE(calls.isEmpty());

  openBill(QStringLiteral("01-P01"), 2);
  window->DispatchToolbarCommand(3);
  EXPECT_TRUE(records.pending);
  EXPECT_FALSE(window->toolbarButtons[3]->isEnabled());
  window->DispatchToolbarCommand(3);
  EXPECT_EQ(script->messages().last(), QStringLiteral("上次新增明细还没有保存，现在不需要再新增！"));
  EXPECT_EQ(calls, QStringList{"startNewRecord(1)"});
}

TEST_F(ToolbarTest, NewBlockButtonStaysReadyForTheNextBlock) {
  openBill(QStringLiteral("01-P01"), 2);
  window->openBill().locked = false;
  window->DispatchToolbarCommand(3);
  window->DispatchToolbarCommand(3);
  EXPECT_TRUE(window->toolbarButtons[3]->isEnabled());
  EXPECT_EQ(window->openBill().tpl.count(), 4);
}

TEST_F(ToolbarTest, LockingWithUnsavedBlocksAsksAndStaysUnlockedWhenTheSaveFails) {
  addBillTypes({{"01-P01", "工行支票"}});
  openBill(QStringLiteral("01-P01"), 2);
  // A number control without its block: the template save refuses.
  window->openBill().numberControl.value = QStringLiteral("No.0001");
  window->DispatchToolbarCommand(2);
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_FALSE(window->attributePanel().isHidden());
  window->designer().setBlocksDirty(true);

  script->answers.enqueue(Dialogs::Answer::No);
  window->DispatchToolbarCommand(2);
  EXPECT_FALSE(window->openBill().locked);
  EXPECT_EQ(script->messages().size(), 1);
  EXPECT_EQ(script->last()->text, QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？"));

  script->answers.enqueue(Dialogs::Answer::Yes);
  window->DispatchToolbarCommand(2);
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已经启用了号码控制"))) << script->last()->text.toStdString();
  EXPECT_FALSE(window->openBill().locked);  // the save was refused: still unlocked

  window->openBill().numberControl.value.clear();
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->DispatchToolbarCommand(2);
  EXPECT_EQ(script->last()->text, QStringLiteral("已经成功保存了2个字块信息"));
  EXPECT_TRUE(window->openBill().locked);
  EXPECT_TRUE(window->attributePanel().isHidden());
}

TEST_F(ToolbarTest, GatedCommandsAndPreviewCopies) {
  gateAnswer = false;
  window->DispatchToolbarCommand(1);
  window->DispatchToolbarCommand(8);
  EXPECT_EQ(gates, (QStringList{"运行票据设置向导", "票据预览功能"}));
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(script->messages().isEmpty());

  gateAnswer = true;
  window->DispatchToolbarCommand(8);
  EXPECT_EQ(calls, QStringList{"printShownRecord"});
}

TEST(ToolbarToolTips, FollowTheLockState) {
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(2, true), QStringLiteral("当前为锁定状态，点击可调整当前票据的各打印位"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(2, false), QStringLiteral("当前为解锁状态，点击锁定"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(3, false), QStringLiteral("增加一个新打印位(字块)"));
}
