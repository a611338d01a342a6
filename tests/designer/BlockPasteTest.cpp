// A paste into a block in the designer takes the clipboard's plain text once.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <QApplication>

#include "billmodel/BillTemplate.h"
#include "designer/BlockView.h"
#include "ClipboardOwnerServingOnce.h"

namespace {

using OwnerServingOnce = mhtest::ClipboardOwnerServingOnce;

// A block typed into on a canvas of its own, as the designer and record
// entry lay it out.
TEST(BlockPasteTest, APasteTakesTheClipboardsPlainTextOnce) {
  mh::BillTemplate bill;
  bill.addBlock(mh::TemplateBlock{});
  QWidget canvas;
  canvas.resize(300, 100);
  auto* block = new mh::BlockView(bill, 1, &canvas);
  block->setGeometry(10, 10, 200, 30);
  canvas.show();
  canvas.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
  block->setFocus();
  ASSERT_TRUE(block->isEditing());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pay: "));
  ASSERT_EQ(block->text(), "Pay: ");

  auto* owner = new OwnerServingOnce;  // the clipboard owns it
  QGuiApplication::clipboard()->setMimeData(owner);
  owner->asks = 0;  // the paste's asks only
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(owner->asks, 1);
  EXPECT_EQ(block->text(), "Pay: 甲方公司");

  // An owner with no plain text: nothing is inserted.
  auto* htmlOnly = new QMimeData;
  htmlOnly->setHtml(QStringLiteral("<b>乙</b>"));
  QGuiApplication::clipboard()->setMimeData(htmlOnly);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(block->text(), "Pay: 甲方公司");
  QGuiApplication::clipboard()->clear();
}

}  // namespace
