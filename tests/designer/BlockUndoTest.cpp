// The one-level undo of the blocks' places and sizes after a drag or an alignment, kept for its own bill type.
#include <gtest/gtest.h>

#include "AlignTools.h"
#include "BlockUndo.h"
#include "GripDrag.h"
#include "common/Units.h"
#include "billmodel/BillTemplate.h"

namespace {

mh::BillTemplate ThreeBlocks(const QString& code = QStringLiteral("P01")) {
  mh::BillTemplate tpl;
  tpl.code = code;
  for (const QRectF& r : {QRectF(10.123, 20, 30, 8), QRectF(50, 20.7, 12.5, 6), QRectF(5, 60, 40, 9.25)}) {
    mh::TemplateBlock b;
    b.setRectMm(r);
    tpl.addBlock(b);
  }
  return tpl;
}

TEST(BlockUndo, RestoresEveryBlockExactlyAfterADragAndAnAlignment) {
  mh::BillTemplate tpl = ThreeBlocks();
  const mh::BlockRects before = mh::RectsOfBlocks(tpl);
  mh::BlockUndo undo;
  EXPECT_FALSE(undo.offer(tpl)) << "no snapshot yet";

  // A grip drag of block 2.
  undo.take(tpl);
  tpl.block(2).setRectMm(mh::DragGripRect(mh::Grip::BottomRight, tpl.block(2).rectMm(), {3.3, 1.1}, {}));
  ASSERT_TRUE(undo.offer(tpl));
  ASSERT_TRUE(undo.restore(tpl));
  EXPECT_EQ(mh::RectsOfBlocks(tpl), before);
  EXPECT_EQ(undo.state(), mh::BlockUndo::State::TakenBack);
  EXPECT_FALSE(undo.restore(tpl)) << "a second undo has nothing to restore";

  // An alignment moves blocks 1 and 3; the undo puts back every block.
  undo.take(tpl);
  const auto aligned = mh::AlignBlocks(mh::AlignCommand::Top, mh::RectsOfBlocks(tpl), {1, 3}, 0,
                                       mh::Resolution::uniform(96), {});
  mh::ApplyRectsToBlocks(tpl, aligned.rects);
  ASSERT_NE(mh::RectsOfBlocks(tpl), before);
  ASSERT_TRUE(undo.offer(tpl));
  ASSERT_TRUE(undo.restore(tpl));
  EXPECT_EQ(mh::RectsOfBlocks(tpl), before);
}

TEST(BlockUndo, OneLevelOnly) {
  mh::BillTemplate tpl = ThreeBlocks();
  mh::BlockUndo undo;
  undo.take(tpl);
  tpl.block(1).left = mh::Distance::fromMm(11);
  const mh::BlockRects afterFirst = mh::RectsOfBlocks(tpl);
  undo.take(tpl);
  tpl.block(1).left = mh::Distance::fromMm(12);
  undo.offer(tpl);
  undo.restore(tpl);
  EXPECT_EQ(mh::RectsOfBlocks(tpl), afterFirst);
}

TEST(BlockUndo, SnapshotBelongsToItsBillTypeAndBlockCount) {
  mh::BillTemplate tpl = ThreeBlocks();
  mh::BlockUndo undo;
  undo.take(tpl);

  // A block added after the snapshot: no undo is offered.
  tpl.addBlock(mh::TemplateBlock{});
  EXPECT_FALSE(undo.offer(tpl));
  EXPECT_FALSE(undo.restore(tpl));
  tpl.setBlocks(tpl.blocks().mid(0, tpl.count() - 1));

  // Another bill type with the same number of blocks.
  mh::BillTemplate other = ThreeBlocks(QStringLiteral("P02"));
  EXPECT_FALSE(undo.offer(other));

  // Opening a bill type clears it.
  ASSERT_TRUE(undo.offer(tpl));
  undo.clear();
  EXPECT_FALSE(undo.offered());
  EXPECT_FALSE(undo.offer(tpl));

  // A bill type without blocks takes no snapshot and keeps the old one.
  undo.take(tpl);
  mh::BillTemplate empty;
  empty.code = QStringLiteral("P01");
  undo.take(empty);
  EXPECT_TRUE(undo.hasSnapshotFor(tpl));
}

}  // namespace
