// The main toolbar's refusals, gates and the lock question.
#include <gtest/gtest.h>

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
  EXPECT_TRUE(gBillLocked);
  window->DispatchToolbarCommand(0);
  window->DispatchToolbarCommand(11);
  EXPECT_EQ(script->messages().size(), 2);
}

TEST_F(ToolbarTest, NewRecordRefusals) {
  openBill(QStringLiteral("01-P01"), 0);
  // No blocks: refused before anything is marked pending.
  window->DispatchToolbarCommand(3);
  EXPECT_EQ(script->messages(), QStringList{"在左侧点选一种票据后再增加明细！"});
  EXPECT_EQ(window->state().mNewRecordPending, 0);
  EXPECT_TRUE(window->PicB[3]->isEnabled());
  EXPECT_TRUE(calls.isEmpty());

  openBill(QStringLiteral("01-P01"), 2);
  window->DispatchToolbarCommand(3);
  EXPECT_EQ(window->state().mNewRecordPending, -1);
  EXPECT_FALSE(window->PicB[3]->isEnabled());
  window->DispatchToolbarCommand(3);
  EXPECT_EQ(script->messages().last(), QStringLiteral("上次新增明细还没有保存，现在不需要再新增！"));
  EXPECT_EQ(calls, QStringList{"addNEWmx(1)"});
}

TEST_F(ToolbarTest, NewBlockButtonStaysReadyForTheNextBlock) {
  openBill(QStringLiteral("01-P01"), 2);
  gBillLocked = false;
  window->DispatchToolbarCommand(3);
  window->DispatchToolbarCommand(3);
  EXPECT_TRUE(window->PicB[3]->isEnabled());
  EXPECT_EQ(calls.size(), 2);
}

TEST_F(ToolbarTest, LockingWithUnsavedBlocksAsksAndStaysUnlockedWhenTheSaveFails) {
  openBill(QStringLiteral("01-P01"), 2);
  int saves = 0;
  bool saveSucceeds = false;
  window->hooks().saveTemplate = [&] {
    ++saves;
    if (saveSucceeds) window->state().mBlocksDirty = false;
    return saveSucceeds;
  };
  window->DispatchToolbarCommand(2);
  ASSERT_FALSE(gBillLocked);
  EXPECT_FALSE(window->PicAttr->isHidden());
  window->state().mBlocksDirty = true;

  script->answers.enqueue(Dialogs::Answer::No);
  window->DispatchToolbarCommand(2);
  EXPECT_FALSE(gBillLocked);
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(script->last()->text, QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？"));

  script->answers.enqueue(Dialogs::Answer::Yes);
  window->DispatchToolbarCommand(2);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(gBillLocked);  // the save was refused: still unlocked

  saveSucceeds = true;
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->DispatchToolbarCommand(2);
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(gBillLocked);
  EXPECT_TRUE(window->PicAttr->isHidden());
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
  EXPECT_EQ(calls, QStringList{"PrintBill(0,1)"});
}

TEST_F(ToolbarTest, UnconnectedGateKeepsReservedActionsClosed) {
  window->hooks().checkPermission = nullptr;
  window->DispatchToolbarCommand(1);
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ToolbarTest, CommandsOfUnconnectedSubsystemsSaySo) {
  const QString unconnected = QString::fromUtf8(kUnconnectedText);
  window->hooks().printBill = nullptr;
  window->hooks().showCategoryDialog = nullptr;
  for (int command : {1, 7, 8, 9}) {
    SCOPED_TRACE(command);
    script->shown.clear();
    window->DispatchToolbarCommand(command);
    EXPECT_EQ(script->messages(), QStringList{unconnected});
    EXPECT_EQ(script->last()->icon, Dialogs::Icon::Information);
  }
  script->shown.clear();
  window->nodeClicked(window->TreeView1->topLevelItem(1));  // "没有你要的票据？点这里！"
  EXPECT_EQ(script->messages(), QStringList{unconnected});
}

TEST_F(ToolbarTest, ABillTypeChosenButNotOpenedIsNotCalledUnchosen) {
  addBillTypes({{"01-P01", "工行支票"}});
  window->refreshTree();
  QTreeWidgetItem* category = window->TreeView1->topLevelItem(2)->child(0);
  window->nodeClicked(category);
  script->shown.clear();
  window->nodeClicked(category->child(0));
  EXPECT_EQ(script->messages(), QStringList{QString::fromUtf8(kUnconnectedText)});

  script->shown.clear();
  window->DispatchToolbarCommand(2);
  window->DispatchToolbarCommand(3);
  window->DispatchToolbarCommand(5);
  const QString notOpen = QStringLiteral("所选的票据没有打开（打开票据的功能尚未接入本版本），");
  EXPECT_EQ(script->messages(), (QStringList{notOpen + "无法解锁或者锁定。", notOpen + "无法增加明细。",
                                             notOpen + "没有可保存的内容。"}));
  EXPECT_EQ(window->state().mNewRecordPending, 0);
}

TEST_F(ToolbarTest, NewItemWithoutItsSubsystemLeavesNothingPending) {
  openBill(QStringLiteral("01-P01"), 2);
  window->hooks().addNEWmx = nullptr;
  window->DispatchToolbarCommand(3);
  EXPECT_EQ(script->messages(), QStringList{QString::fromUtf8(kUnconnectedText)});
  EXPECT_EQ(window->state().mNewRecordPending, 0);
  EXPECT_TRUE(window->PicB[3]->isEnabled());
}

TEST(ToolbarToolTips, FollowTheLockState) {
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(2, true), QStringLiteral("当前为锁定状态，点击可调整当前票据的各打印位"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(2, false), QStringLiteral("当前为解锁状态，点击锁定"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(3, false), QStringLiteral("增加一个新打印位(字块)"));
}
