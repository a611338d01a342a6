// Saving a bill type's blocks from the designer: the refusals' texts, an exact reopening, a failed save rolled
// back, and derived blocks asked for their source on the way.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "PopupMenus.h"

#include "DesignerFixture.h"
#include "designer/FormulaSourceController.h"
#include "designer/FormulaSourceDialog.h"

using namespace mh;

namespace {

class TemplateSaveTest : public DesignerFixture {
 protected:
  BillTemplate stored(const QString& code) { return BillTemplateStore(dbPath()).load(code); }
};

TEST_F(TemplateSaveTest, RefusalsCarryTheirExactTexts) {
  addBill("01-A", 210, 297, QStringLiteral("存根\r\n记账"), QStringLiteral("K0001"));
  addBlock("01-A", 1, 30, 40);
  ASSERT_TRUE(open("01-A"));
  EXPECT_FALSE(designer().saveTemplate());
  EXPECT_EQ(script->last()->text, QStringLiteral("01-A此票据的各打印要素没有发生任何改变，不需要保存！"));

  window->designer().setBlocksDirty(true);
  EXPECT_FALSE(designer().saveTemplate());  // both missing: only the number control is named
  EXPECT_EQ(script->last()->text,
            QStringLiteral("当前票据【01-A】已经启用了号码控制K0001，您至少得添加一个号码专用字块！\r\n"
                           "方法是：在属性中的“自动方式”点选“C.号码控制专用”"));
  tpl().block(1).autoMode = QStringLiteral("C/1/K0001");
  EXPECT_FALSE(designer().saveTemplate());
  EXPECT_EQ(script->last()->text,
            QStringLiteral("当前票据【01-A】已经启用了多联控制存根，您至少得添加一个多联式专用字块！\r\n"
                           "方法是：在属性中的“自动方式”点选“D.多联式控制专用”"));
  EXPECT_TRUE(window->designer().blocksDirty());
  EXPECT_EQ(stored("01-A").block(1).autoMode, QStringLiteral("0/0"));  // nothing written
}

TEST_F(TemplateSaveTest, SavedTemplateReopensExactlyAndFailuresRollBack) {
  addBill("01-A", 210, 297);
  addBlock("01-A", 1, 30, 40);
  addBlock("01-A", 2, 10, 10);
  ASSERT_TRUE(open("01-A"));
  designer().chooseBlock(1);
  panel().leftEdit->setText(QStringLiteral("26.45833"));
  tpl().block(2).fontFace = QStringLiteral("黑体");
  tpl().block(2).textColor = 0x0000FF;
  tpl().block(2).underline = true;
  designer().addBlock(BlockInsertion::Blank);
  ASSERT_TRUE(designer().saveTemplate());
  EXPECT_EQ(script->last()->text, QStringLiteral("已经成功保存了3个字块信息"));
  EXPECT_EQ(script->last()->title, QStringLiteral("01-A"));
  EXPECT_FALSE(window->designer().blocksDirty());
  EXPECT_EQ(window->designer().blocksSavedCode(), QStringLiteral("01-A"));

  const BillTemplate saved = tpl();
  ASSERT_TRUE(open("01-A"));
  ASSERT_EQ(tpl().count(), 3);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(tpl().block(n), saved.block(n)) << n;
  EXPECT_FLOAT_EQ(float(tpl().block(1).left.mm()), 26.45833f);

  {  // block 2's row cannot be written any more
    auto db = dao::Database::open(dbPath());
    db->executeScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON shuxing WHEN NEW.[字块序号] = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    db->close();
  }
  designer().chooseBlock(1);
  panel().leftEdit->setText(QStringLiteral("99"));
  EXPECT_FALSE(designer().saveTemplate());
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Critical);
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("\r\n[字块2]")));
  EXPECT_TRUE(window->designer().blocksDirty());
  EXPECT_FLOAT_EQ(float(stored("01-A").block(1).left.mm()), 26.45833f);  // block 1 rolled back too
}

TEST_F(TemplateSaveTest, DerivedBlocksAreAskedForTheirSource) {
  addBill("01-A", 210, 297);
  addBlock("01-A", 1, 0, 0);
  addBlock("01-A", 2, 0, 10, "1/0");      // no source yet
  addBlock("01-A", 3, 0, 20, "A/3/1");    // has a source
  addBlock("01-A", 4, 0, 30, "B/0");      // answered later
  ASSERT_TRUE(open("01-A"));
  window->designer().setBlocksDirty(true);
  // The dialog the user answers: its title names the block; block 4 is
  // left for later, the others take a block of the list by its radio button
  // and the source typed.
  QList<int> asked;
  QString typed = QStringLiteral("1");
  const auto answering = onEveryModal<FormulaSourceDialog>([&](FormulaSourceDialog& d) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^【字块(\\d+)】")).match(d.windowTitle());
    const int block = m.captured(1).toInt();
    asked << block;
    if (block != 4) {
      const bool multi = d.multiSourceGroup->isVisibleTo(&d);
      QRadioButton* other = multi ? d.multiSourceRadios[0]
                                  : (d.singleSourceRadios[1]->isVisibleTo(&d) ? d.singleSourceRadios[1] : d.singleSourceRadios[3]);
      QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
      d.sourceEdit->setFocus();
      d.sourceEdit->selectAll();
      QTest::keyClicks(d.sourceEdit, typed);
      QTest::mouseClick(d.okButton, Qt::LeftButton);
      EXPECT_FALSE(d.isVisible()) << block;
    }
    if (d.isVisible()) QTest::mouseClick(d.laterButton, Qt::LeftButton);
  });
  window->popupMenus().noSourceChoiceOnSaveAction->setChecked(true);  // only blocks without a source are asked
  ASSERT_TRUE(designer().saveTemplate());
  EXPECT_EQ(asked, (QList<int>{2, 4}));
  EXPECT_EQ(stored("01-A").block(2).autoMode, QStringLiteral("1/1/1"));
  EXPECT_EQ(stored("01-A").block(4).autoMode, QStringLiteral("B/0"));

  window->popupMenus().noSourceChoiceOnSaveAction->setChecked(false);
  window->designer().setBlocksDirty(true);
  asked.clear();
  typed = QStringLiteral("2");
  ASSERT_TRUE(designer().saveTemplate());
  EXPECT_EQ(asked, (QList<int>{2, 3, 4}));
  EXPECT_EQ(stored("01-A").block(3).autoMode, QStringLiteral("A/3/2"));  // answered anew
}

}  // namespace
