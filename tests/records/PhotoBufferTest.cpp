// The picture buffer around a removal: the row of a box removed at a
// confirmed save stays marked "已取消" and every later save passes it over.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "records/PhotoBuffer.h"

using namespace mh;

namespace {

TEST(PhotoBuffer, ARemovedBoxsRowIsNeitherListedNorWrittenAgain) {
  BillTemplate tpl;
  QVector<TemplateBlock> blocks(3);
  blocks[1].autoMode = AutoModeCode(QStringLiteral("F/1/111"));
  blocks[2].autoMode = AutoModeCode(QStringLiteral("F/1/222"));
  tpl.setBlocks(blocks);
  PhotoBuffer buffer;
  buffer.reset(tpl);
  ASSERT_EQ(buffer.rows.size(), 2);

  // Box 2 (block 3) hidden at a save that was confirmed and written.
  buffer.markHidden([](int box) { return box == 1; });
  ASSERT_EQ(buffer.confirmationText(),
            QStringLiteral("已选择图片或照片：\r\n字块2 第1图片：（无）\r\n字块3 第已取消图片：（无）"));
  // Written: block 3's picture removed (block 2 has none: stored as none).
  const auto blocksChanged = [&] {
    QVector<int> blocks;
    for (const PhotoChange& c : buffer.changes()) blocks << c.block;
    return blocks;
  };
  ASSERT_EQ(blocksChanged(), (QVector<int>{3, 2}));
  buffer.cancelledBoxesRemoved();
  ASSERT_TRUE(buffer.rows[1].cancelled);  // still marked
  EXPECT_EQ(buffer.rowsToConfirm(), QVector<int>{0});  // box 1 is still listed at every save

  // The next save: a picture for box 1 alone is listed and written.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.jpg"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("jpeg");
  file.close();
  ASSERT_TRUE(buffer.choose(1, path));
  buffer.markHidden([](int box) { return box == 1; });
  EXPECT_EQ(buffer.rowsToConfirm(), QVector<int>{0});
  const QVector<PhotoChange> changes = buffer.changes();
  ASSERT_EQ(changes.size(), 1);
  EXPECT_EQ(changes[0].block, 2);
  EXPECT_EQ(changes[0].bytes, QByteArray("jpeg"));
  EXPECT_EQ(buffer.rowOfBox(2), -1);  // never matched
}

}  // namespace
