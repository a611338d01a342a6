// The numbering of the photo boxes of an open bill: hidden boxes keep their
// numbers until a confirmed record save removes them; a removed number is a
// gap, and removed numbers above every box left are free again.
#include <gtest/gtest.h>

#include "billmodel/BillTemplate.h"

using namespace mh;

namespace {

class BillTemplatePhotoBoxes : public ::testing::Test {
 protected:
  // Four plain blocks, opened.
  void SetUp() override { tpl.setBlocks(QVector<TemplateBlock>(4)); }

  // Block n takes the photo mode with picture id, or leaves it; the
  // numbers are then fixed as the designer fixes them.
  void givePhoto(int n, const char* id) {
    tpl.block(n).autoMode = AutoModeCode(QStringLiteral("F/1/") + QString::fromLatin1(id));
    tpl.numberPhotoBoxes();
  }
  void givePlain(int n) {
    tpl.block(n).autoMode = AutoModeCode(QStringLiteral("0/0"));
    tpl.numberPhotoBoxes();
  }

  // Box k's block for k = 1..photoBoxCount(): 0 for hidden, -1 for removed.
  QVector<int> boxes() const {
    QVector<int> out;
    for (int k = 1; k <= tpl.photoBoxCount(); ++k)
      out << (tpl.photoBoxRemoved(k) ? -1 : tpl.blockOfPhotoIndex(k));
    return out;
  }

  BillTemplate tpl;
};

// Boxes 1 and 2; box 2's block set back: removed, its number is the highest
// no more, and the next photo block takes 2 again.
TEST_F(BillTemplatePhotoBoxes, ARemovedHighestNumberIsTakenAgain) {
  givePhoto(1, "111");
  givePhoto(2, "222");
  givePlain(2);
  ASSERT_EQ(boxes(), (QVector<int>{1, 0}));

  EXPECT_EQ(tpl.removeHiddenPhotoBoxes(), QVector<int>{2});
  EXPECT_EQ(boxes(), QVector<int>{1});
  givePhoto(3, "333");
  EXPECT_EQ(tpl.photoIndexOf(3), 2);
  EXPECT_EQ(tpl.photoIndexOf(1), 1);
  EXPECT_EQ(boxes(), (QVector<int>{1, 3}));
}

// Box 1 hidden while box 2 stays: number 1 is a gap no box takes, the next
// photo block gets 3; a second removal with nothing hidden changes nothing.
TEST_F(BillTemplatePhotoBoxes, ARemovedLowerNumberStaysAGap) {
  givePhoto(1, "111");
  givePhoto(2, "222");
  givePlain(1);
  EXPECT_EQ(tpl.removeHiddenPhotoBoxes(), QVector<int>{1});
  EXPECT_EQ(boxes(), (QVector<int>{-1, 2}));
  EXPECT_EQ(tpl.blockOfPhotoIndex(1), 0);

  givePhoto(4, "444");
  EXPECT_EQ(tpl.photoIndexOf(4), 3);
  EXPECT_EQ(tpl.photoIndexOf(2), 2);
  EXPECT_EQ(tpl.removeHiddenPhotoBoxes(), QVector<int>{});
  EXPECT_EQ(boxes(), (QVector<int>{-1, 2, 4}));

  // A block that left the photo mode and took it again has a new box; its
  // old one, hidden, is removed with the rest, and the highest left is 3.
  givePlain(2);
  givePhoto(2, "555");
  givePlain(4);
  ASSERT_EQ(boxes(), (QVector<int>{-1, 0, 0, 2}));
  EXPECT_EQ(tpl.removeHiddenPhotoBoxes(), (QVector<int>{2, 3}));
  EXPECT_EQ(boxes(), (QVector<int>{-1, -1, -1, 2}));
  givePhoto(3, "666");
  EXPECT_EQ(tpl.photoIndexOf(3), 5);
}

// Without a removal a hidden box keeps its number, and the next box comes
// after it; opening the bill again numbers the photo blocks afresh.
TEST_F(BillTemplatePhotoBoxes, AHiddenBoxKeepsItsNumberUntilRemovedOrOpenedAgain) {
  givePhoto(1, "111");
  givePhoto(2, "222");
  givePlain(2);
  givePhoto(3, "333");
  EXPECT_EQ(boxes(), (QVector<int>{1, 0, 3}));
  EXPECT_EQ(tpl.photoIndexOf(3), 3);

  EXPECT_EQ(tpl.removeHiddenPhotoBoxes(), QVector<int>{2});
  tpl.setBlocks(tpl.blocks());
  EXPECT_EQ(boxes(), (QVector<int>{1, 3}));
}

// Every box hidden and removed: the numbering starts at 1 again.
TEST_F(BillTemplatePhotoBoxes, RemovingEveryBoxFreesEveryNumber) {
  givePhoto(1, "111");
  givePhoto(2, "222");
  givePlain(1);
  givePlain(2);
  EXPECT_EQ(tpl.removeHiddenPhotoBoxes(), (QVector<int>{1, 2}));
  EXPECT_EQ(tpl.photoBoxCount(), 0);
  givePhoto(3, "333");
  EXPECT_EQ(tpl.photoIndexOf(3), 1);
}

}  // namespace
