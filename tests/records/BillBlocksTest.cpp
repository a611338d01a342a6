// The blocks of the shown record taken from the open bill: its template, its number control and the shown texts.
#include <gtest/gtest.h>

#include "records/BillBlocks.h"

using namespace mh;

TEST(BillBlocksTest, TakesTheTemplateOfTheOpenBillAndTheShownTexts) {
  OpenBill bill;
  bill.tpl.code = "01-A";
  bill.tpl.partNames = {"存根", "记账"};
  TemplateBlock number;
  number.mnemonic = "号码";
  number.autoMode = "C/1/K1";
  number.statRole = "2";
  number.noPrint = true;
  TemplateBlock amount;
  amount.mnemonic = "金额";
  amount.autoMode = "A/1/1";
  amount.defaultText = "默认";
  TemplateBlock photo;
  photo.autoMode = "F/1/20240101123";
  bill.tpl.addBlock(number);
  bill.tpl.addBlock(amount);
  bill.tpl.addBlock(photo);
  bill.numberControl.value = "K5";

  const BillBlocks model = BillBlocks::fromOpenBill(bill, {"1", "2"}, true, true);
  ASSERT_EQ(model.count(), 3);
  // The record's first text is block 1's; the hidden template block holds
  // none, and the texts come back in the record's order.
  EXPECT_EQ(model[0].text, "");
  EXPECT_EQ(model[1].text, "1");
  EXPECT_EQ(model[2].text, "2");
  EXPECT_EQ(model.texts(), QVector<QString>({"1", "2", ""}));
  EXPECT_EQ(model[1].autoMode, "C/1/K1");
  EXPECT_EQ(model[1].statRole, "2");
  EXPECT_TRUE(model[1].noPrint);
  EXPECT_EQ(model[2].statRole, "0");
  EXPECT_EQ(model[2].defaultText, "默认");
  EXPECT_EQ(model[2].mnemonic, "金额");
  EXPECT_EQ(model[3].photoIndex, 1);
  EXPECT_EQ(model[3].text, "");  // fewer texts than blocks: the rest are empty
  EXPECT_EQ(model.numberControl.value, "K5");
  EXPECT_EQ(model.partName, "存根");
  EXPECT_TRUE(model.locked);
  EXPECT_TRUE(model.newRecordPending);
}
