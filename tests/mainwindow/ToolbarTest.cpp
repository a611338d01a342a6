// The main toolbar's refusals, gates and the lock question.
#include <gtest/gtest.h>

#include "designer/AttributePanel.h"
#include "MainWindowFixture.h"
#include "ToolbarDispatcher.h"
#include "platform/PictureBox.h"
#include "WindowControls.h"

#include <QTest>
#include <QTreeWidget>

using namespace mh;

// Each test gets a loaded window sized to 1200 by 800 and laid out once before any toolbar button
// is found or clicked.
class ToolbarTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(loadWindow());
    window->resize(1200, 800);
    window->layoutPass();
  }
};

// With no bill type chosen, Lock and Save each refuse with a warning, and the bill stays locked.
TEST_F(ToolbarTest, RefusalsWithoutABillType) {
  window->runToolbarCommand(mh::ToolbarCommand::Lock);
  window->runToolbarCommand(mh::ToolbarCommand::Save);
  EXPECT_EQ(script->messages(), (QStringList{"在左侧点选一种票据后，才可以对其解锁或者锁定！",
                                             "请先选择一种票据，改变其中的打印要素后，才需要保存！"}));
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(window->openBill().locked);
}

TEST_F(ToolbarTest, NewRecordRefusals) {
  openBill(QStringLiteral("01-P01"), 0);
  // No blocks: refused before anything is marked pending.
  window->runToolbarCommand(mh::ToolbarCommand::New);
  EXPECT_EQ(script->messages(), QStringList{"在左侧点选一种票据后再增加明细！"});
  EXPECT_FALSE(records.pending);
  EXPECT_TRUE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
  EXPECT_TRUE(calls.isEmpty());

  openBill(QStringLiteral("01-P01"), 2);
  // With two blocks, New starts record 1 and disables its button. A second New is refused because
  // the first record is still pending, so calls holds one entry.
  window->runToolbarCommand(mh::ToolbarCommand::New);
  EXPECT_TRUE(records.pending);
  EXPECT_FALSE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
  window->runToolbarCommand(mh::ToolbarCommand::New);
  EXPECT_EQ(script->messages().last(), QStringLiteral("上次新增明细还没有保存，现在不需要再新增！"));
  EXPECT_EQ(calls, QStringList{"startNewRecord(1)"});
}

// Every call adds a block; the button is disabled after the first, so further
// blocks come from the canvas.
TEST_F(ToolbarTest, NewBlockAddsABlockAndDisablesTheButton) {
  openBill(QStringLiteral("01-P01"), 2);
  window->openBill().locked = false;
  // On an unlocked bill New adds a block instead of a record. Two calls on a bill of two blocks
  // leave four.
  window->runToolbarCommand(mh::ToolbarCommand::New);
  EXPECT_FALSE(mh::testing::controlsOf(*window).toolbarButton(mh::ToolbarCommand::New)->isEnabled());
  window->runToolbarCommand(mh::ToolbarCommand::New);
  EXPECT_EQ(window->openBill().tpl.count(), 4);
}

TEST_F(ToolbarTest, LockingWithUnsavedBlocksAsksAndLocksAlsoWhenTheSaveIsRefused) {
  addBillTypes({{"01-P01", "工行支票"}});
  openBill(QStringLiteral("01-P01"), 2);
  // A number control without its block: the template save refuses.
  window->openBill().numberControl.value = QStringLiteral("No.0001");
  // The first Lock on the locked bill unlocks it and shows the attribute panel.
  window->runToolbarCommand(mh::ToolbarCommand::Lock);
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_FALSE(window->attributePanel().isHidden());
  // Dirty blocks make the next Lock ask whether to save first.
  window->designer().setBlocksDirty(true);

  // Answering No leaves the bill unlocked after the single question.
  script->answers.enqueue(Dialogs::Answer::No);
  window->runToolbarCommand(mh::ToolbarCommand::Lock);
  EXPECT_FALSE(window->openBill().locked);
  EXPECT_EQ(script->messages().size(), 1);
  EXPECT_EQ(script->last()->text, QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？"));

  // Answering Yes saves, and the number control refuses that save. The bill still locks and hides
  // the panel, and the blocks stay dirty.
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->runToolbarCommand(mh::ToolbarCommand::Lock);
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已经启用了号码控制"))) << script->last()->text.toStdString();
  EXPECT_TRUE(window->openBill().locked);  // locked although the save was refused
  EXPECT_TRUE(window->attributePanel().isHidden());
  EXPECT_TRUE(window->designer().blocksDirty());  // still unsaved

  window->runToolbarCommand(mh::ToolbarCommand::Lock);  // unlock again
  ASSERT_FALSE(window->openBill().locked);
  // With the number control cleared the save goes through. It reports both blocks and clears the
  // dirty mark before locking.
  window->openBill().numberControl.value.clear();
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->runToolbarCommand(mh::ToolbarCommand::Lock);
  EXPECT_EQ(script->last()->text, QStringLiteral("已经成功保存了2个字块信息"));
  EXPECT_TRUE(window->openBill().locked);
  EXPECT_FALSE(window->designer().blocksDirty());
}

// Denied gates log their names and run neither the wizard nor the print, and show no message. Once
// allowed, Print reaches printShownRecord.
TEST_F(ToolbarTest, GatedCommandsAndPreviewCopies) {
  gateAnswer = false;
  window->runToolbarCommand(mh::ToolbarCommand::BillTypeWizard);
  window->runToolbarCommand(mh::ToolbarCommand::Print);
  EXPECT_EQ(gates, (QStringList{"运行票据设置向导", "票据预览功能"}));
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(script->messages().isEmpty());

  gateAnswer = true;
  window->runToolbarCommand(mh::ToolbarCommand::Print);
  EXPECT_EQ(calls, QStringList{"printShownRecord"});
}

TEST(ToolbarToolTips, FollowTheLockState) {
  // The Lock tooltip depends on the lock state passed in.
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(ToolbarCommand::Lock, true), QStringLiteral("当前为锁定状态，点击可调整当前票据的各打印位"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(ToolbarCommand::Lock, false), QStringLiteral("当前为解锁状态，点击锁定"));
  EXPECT_EQ(ToolbarDispatcher::toolTipFor(ToolbarCommand::New, false), QStringLiteral("增加一个新打印位(字块)"));
}

// The buttons as the user sees them, left to right by their object names:
// each shows its own command's tooltip, and a click runs that command.
TEST_F(ToolbarTest, EachButtonRunsItsCommandFromLeftToRight) {
  // The tips are listed by button position: tips[0] belongs to toolbarButtons(1), and so on up to
  // position 10.
  const char* const tips[10] = {"票据种类的管理", "当前为锁定状态，点击可调整当前票据的各打印位",
                                "增加一条新明细", "设置字块增加方式...",
                                "保存",           "更多选项...",
                                "打印机校准向导(仅需一次)", "打印预览与打印",
                                "工具组",         "帮助与版本说明"};
  auto button = [this](int position) {
    return window->findChild<PictureBox*>(QStringLiteral("toolbarButtons(%1)").arg(position));
  };
  for (int position = 1; position <= 10; ++position) {
    ASSERT_NE(button(position), nullptr) << position;
    EXPECT_EQ(button(position)->toolTip(), QString::fromUtf8(tips[position - 1])) << position;
  }
  // Button 7 runs the calibration wizard and button 8 prints. Button 5 is Save, which with no bill
  // open shows only its refusal.
  QTest::mouseClick(button(7), Qt::LeftButton);
  QTest::mouseClick(button(8), Qt::LeftButton);
  EXPECT_EQ(calls, (QStringList{"CalibrationWizard", "printShownRecord"}));
  QTest::mouseClick(button(5), Qt::LeftButton);
  EXPECT_EQ(script->messages(), QStringList{"请先选择一种票据，改变其中的打印要素后，才需要保存！"});
}
