#include <gtest/gtest.h>

#include "common/Globals.h"
#include "records/BillBlocks.h"

using namespace mh;

TEST(BillBlocksTest, TakesThePerBlockArraysAndBillControlValuesOfTheProgram) {
  gBlockAutoMode = {"0/0", "C/1/K1", "A/1/1"};
  gBlockDefault = {"", "", "默认"};
  gBlockStatRole = {"0", "2"};  // shorter than the blocks: the rest count as role 0
  gBlockPhotoIndex = {"0", "0", "0"};
  gBlockNoPrint = {false, true, false};
  gNumberCtlValue = "K5";
  gPartName = "存根";
  gBillLocked = true;

  const BillBlocks model = BillBlocks::fromProgramState({"", "1", "2"}, {"", "号码", "金额"}, true);
  ASSERT_EQ(model.count(), 2);
  EXPECT_EQ(model[1].autoMode, "C/1/K1");
  EXPECT_EQ(model[1].statRole, "2");
  EXPECT_TRUE(model[1].noPrint);
  EXPECT_EQ(model[2].statRole, "0");
  EXPECT_EQ(model[2].defaultText, "默认");
  EXPECT_EQ(model[2].mnemonic, "金额");
  EXPECT_EQ(model.numberControl.value, "K5");
  EXPECT_EQ(model.partName, "存根");
  EXPECT_TRUE(model.locked);
  EXPECT_TRUE(model.newRecordPending);
  EXPECT_EQ(model.texts(), QVector<QString>({"", "1", "2"}));

  gBlockAutoMode.clear(), gBlockDefault.clear(), gBlockStatRole.clear(), gBlockPhotoIndex.clear(),
      gBlockNoPrint.clear();
  gNumberCtlValue.clear(), gPartName.clear(), gBillLocked = false;
}
