// Editing blocks in the designer's attribute panel: each editor writes the block, the auto-mode choices and their
// refusals, photo boxes' numbers, and new blocks in the three insertion modes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "DesignerFixture.h"
#include "designer/Grips.h"
#include "MouseGestures.h"
#include "WindowControls.h"
#include "platform/PictureBox.h"
#include "records/NumberDateText.h"

using namespace mh;

namespace {

class DesignerEditTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    addBill("01-A", 210, 297, QStringLiteral("存根\r\n记账"), QStringLiteral("K0001"));
    addBlock("01-A", 1, 30, 40, "C/1/K0001");
    addBlock("01-A", 2, 10, 10, "3/A/7");
    addBlock("01-A", 3, 10, 20, "D/1/存根");
    ASSERT_TRUE(open("01-A"));
    // The window's layout fills the size list when it is first shown.
    if (panel().fontSizeCombo->findText(QStringLiteral("14")) < 0) panel().fontSizeCombo->addItem(QStringLiteral("14"));
  }
  void choose(QComboBox* list, const QString& item) {
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }
};

TEST_F(DesignerEditTest, EachEditorWritesTheModel) {
  designer().chooseBlock(2);
  EXPECT_EQ(panel().leftEdit->text(), QStringLiteral("10"));  // the panel shows the chosen block
  EXPECT_FALSE(window->designer().blocksDirty());

  panel().mnemonicEdit->setText(QStringLiteral("金额"));
  panel().defaultTextEdit->setText(QStringLiteral("默认"));
  panel().leftEdit->setText(QStringLiteral("12.5"));
  panel().heightEdit->setText(QStringLiteral("."));  // no number yet: the height stays
  panel().alignCentreRadio->click();
  choose(panel().fontSizeCombo, QStringLiteral("14"));
  panel().boldCheckBox->click();
  panel().italicCheckBox->click();
  panel().underlineCheckBox->click();
  panel().noPrintCheckBox->click();
  choose(panel().statisticRoleCombo, QStringLiteral("1.时间依据"));

  const TemplateBlock& b = tpl().block(2);
  EXPECT_EQ(b.mnemonic, QStringLiteral("金额"));
  EXPECT_EQ(view(2)->toolTip(), QStringLiteral("金额"));
  EXPECT_EQ(b.defaultText, QStringLiteral("默认"));
  EXPECT_EQ(b.left.mm(), 12.5);
  EXPECT_EQ(b.height.mm(), 5.0);
  EXPECT_EQ(view(2)->x(), 47);  // 12.5 mm = 47.24 px, placed from the model
  EXPECT_EQ(b.align, BlockAlignment::Centre);
  EXPECT_EQ(b.fontPoints, 14.0);
  EXPECT_TRUE(b.bold && b.italic && b.underline && b.noPrint);
  EXPECT_EQ(b.statRole, QStringLiteral("1.时间依据"));
  EXPECT_EQ(view(2)->text(), ShortDateText(QDate::currentDate()));  // a date block holds a date
  EXPECT_TRUE(window->designer().blocksDirty());
  EXPECT_EQ(tpl().block(1).left.mm(), 30.0);  // only the current block changed
}

TEST_F(DesignerEditTest, TheStatusBarFollowsTypedPositions) {
  designer().chooseBlock(2);
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Position), QStringLiteral("四围:10.0、10.0、20.0、5.0"));
  // Typed as a user types over the selected field.
  const struct {
    QLineEdit* AttributePanel::*field;
    const char* typed;
    const char* shown;
  } cases[] = {
      {&AttributePanel::leftEdit, "12.5", "四围:12.5、10.0、20.0、5.0"},
      {&AttributePanel::topEdit, "33", "四围:12.5、33.0、20.0、5.0"},
      {&AttributePanel::widthEdit, "40.4", "四围:12.5、33.0、40.4、5.0"},
      {&AttributePanel::heightEdit, "7", "四围:12.5、33.0、40.4、7.0"},
  };
  for (const auto& c : cases) {
    QLineEdit* box = panel().*c.field;
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Position), QString::fromUtf8(c.shown)) << c.typed;
  }
}

// A key let go in any field of the panel brings the grips back round the
// current block, also in a field that changes no place or size.
TEST_F(DesignerEditTest, TypingInAnyFieldShowsTheGrips) {
  designer().chooseBlock(2);
  mh::GripSet* grips = mh::testing::controlsOf(*window).gripSet();
  ASSERT_NE(grips, nullptr);
  for (QLineEdit* box : {panel().mnemonicEdit, panel().defaultTextEdit, panel().billCodeEdit}) {
    window->showGrips(false);  // as a rectangle selection leaves them
    ASSERT_TRUE(grips->grip(mh::Grip::Move)->isHidden());
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_FALSE(grips->grip(mh::Grip::Move)->isHidden()) << box->objectName().toStdString();
  }
  EXPECT_EQ(grips->grip(mh::Grip::Move)->pos(), mh::LayoutGrips(view(2)->geometry(), grips->grip(mh::Grip::Move)->innerSize()).grips[0]);
}

// The font and size boxes take typing, but only an item chosen from the
// list changes the block: Enter or leaving the box applies nothing and adds
// nothing to the list.
TEST_F(DesignerEditTest, OnlyAFontChosenFromTheListChangesTheBlock) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QApplication::setActiveWindow(window.get());
  designer().chooseBlock(2);
  const float before = tpl().block(2).fontPoints;
  ASSERT_NE(before, 16.0f);
  QComboBox* sizes = panel().fontSizeCombo;
  for (const char* size : {"10", "12", "16"})
    if (sizes->findText(QString::fromLatin1(size)) < 0) sizes->addItem(QString::fromLatin1(size));
  const int items = sizes->count();
  // Typed and taken with Enter, or left by moving the focus on.
  for (const auto& [typed, enter] : {std::pair{"16", true}, std::pair{"77", true}, std::pair{"12", false}}) {
    // Keys go to the list, which has the focus and hands them to its box.
    sizes->setFocus();
    ASSERT_TRUE(sizes->hasFocus());
    sizes->lineEdit()->selectAll();
    QTest::keyClicks(sizes, QString::fromLatin1(typed));
    if (enter) QTest::keyClick(sizes, Qt::Key_Return);
    QApplication::processEvents();
    panel().mnemonicEdit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(tpl().block(2).fontPoints, before) << typed << (enter ? " Enter" : "");
    EXPECT_EQ(sizes->count(), items) << typed;
  }
  QApplication::processEvents();
  ASSERT_TRUE(gestures::pickFromList(sizes, QStringLiteral("16")));
  EXPECT_EQ(tpl().block(2).fontPoints, 16.0f);
}

TEST_F(DesignerEditTest, AutoModeChoicesAndRefusals) {
  designer().chooseBlock(2);
  choose(panel().autoModeCombo, QStringLiteral("3.数字转大写"));
  EXPECT_EQ(tpl().block(2).autoMode, QStringLiteral("3/A/7"));  // the same letter keeps its source
  choose(panel().autoModeCombo, QStringLiteral("4.数字转大写月份日期"));
  EXPECT_EQ(tpl().block(2).autoMode, QStringLiteral("4/0"));

  // Block 1 holds the number control: a second one is refused and block 2
  // keeps its mode, shown again in the list.
  choose(panel().autoModeCombo, QStringLiteral("C.号码控制专用"));
  EXPECT_EQ(script->last()->text,
            QStringLiteral("您已经将【字块1】指定为号码专用，无须重复指定！\r\n控制号码为：K0001"));
  EXPECT_EQ(tpl().block(2).autoMode, QStringLiteral("4/0"));
  EXPECT_EQ(panel().autoModeCombo->currentText(), QStringLiteral("4.数字转大写月份日期"));
  choose(panel().autoModeCombo, QStringLiteral("D.多联式票据专用"));
  EXPECT_EQ(script->last()->text, QStringLiteral("您已经将【字块3】指定为多联的联次专用，无须重复指定！\r\n提示：存根"));
  choose(panel().autoModeCombo, QStringLiteral("E.连续页码打印专用"));
  EXPECT_EQ(tpl().block(2).autoMode, QStringLiteral("E/1/"));

  // "Taken" follows the blocks' current codes: once block 1 gives up "C",
  // block 2 may take it.
  designer().chooseBlock(1);
  choose(panel().autoModeCombo, QStringLiteral("0.无自动"));
  designer().chooseBlock(2);
  choose(panel().autoModeCombo, QStringLiteral("C.号码控制专用"));
  EXPECT_EQ(tpl().block(2).autoMode, QStringLiteral("C/1/K0001"));

  choose(panel().autoModeCombo, QStringLiteral("F.照片(图片)专用"));
  EXPECT_TRUE(tpl().block(2).autoMode.text().startsWith(QStringLiteral("F/1/")));
  EXPECT_EQ(designer().canvas().photoBoxCount(), 1);
  const QString photo = tpl().block(2).autoMode.text();
  choose(panel().autoModeCombo, QStringLiteral("F.照片(图片)专用"));  // twice: the same photo block
  EXPECT_EQ(tpl().block(2).autoMode, photo);
  EXPECT_EQ(designer().canvas().photoBoxCount(), 1);

  QString asked;
  bool proves = false;
  admin->verify = [&](const QString& reason, QString& name) {
    asked = reason;
    name = QStringLiteral("张三");
    return proves;
  };
  window->designer().setBlocksDirty(false);
  choose(panel().autoModeCombo, QStringLiteral("G.电子签名专用"));  // cancelled: still a photo block
  EXPECT_EQ(asked, QStringLiteral("*插入谁的电子签名，请其本人输入密码"));
  EXPECT_EQ(tpl().block(2).autoMode, photo);
  EXPECT_TRUE(window->designer().blocksDirty());  // the choice counts as a change
  EXPECT_EQ(panel().autoModeCombo->currentText(), QStringLiteral("F.照片(图片)专用"));
  proves = true;
  choose(panel().autoModeCombo, QStringLiteral("G.电子签名专用"));
  EXPECT_EQ(tpl().block(2).autoMode, QStringLiteral("G/1/张三"));
  EXPECT_EQ(tpl().block(2).defaultText, QStringLiteral("张三"));
  EXPECT_EQ(view(2)->text(), QStringLiteral("张三"));
  // The photo box stays under its number, hidden.
  EXPECT_EQ(designer().canvas().photoBoxCount(), 1);
  EXPECT_TRUE(designer().canvas().photoBox(1)->isHidden());
  EXPECT_EQ(tpl().photoIndexOf(2), 0);
}

// Photo boxes are numbered while the bill is open: a block given the photo
// mode takes the number after the highest box, and a box whose block left
// the photo mode keeps its number, hidden, so the next box does not take it.
TEST_F(DesignerEditTest, APhotoBoxTakesTheNumberAfterTheHighestHiddenOnesIncluded) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The block made current, its mode picked from the list with the mouse.
  const auto giveMode = [&](int n, const char* key) {
    designer().chooseBlock(n);
    ASSERT_EQ(designer().currentBlock(), n);
    ASSERT_TRUE(gestures::pickFromList(panel().autoModeCombo, QString::fromLatin1(key)));
  };
  giveMode(2, "F");
  giveMode(1, "F");
  ASSERT_TRUE(tpl().block(1).isPhoto());
  EXPECT_EQ(tpl().photoIndexOf(1), 2);
  EXPECT_EQ(tpl().photoIndexOf(2), 1);
  giveMode(2, "0");
  ASSERT_EQ(tpl().block(2).autoMode, QStringLiteral("0/0"));
  giveMode(3, "F");  // the third box, though only two are shown
  ASSERT_TRUE(tpl().block(3).isPhoto());

  EXPECT_EQ(tpl().photoIndexOf(1), 2);
  EXPECT_EQ(tpl().photoIndexOf(2), 0);
  EXPECT_EQ(tpl().photoIndexOf(3), 3);
  EXPECT_EQ(designer().canvas().photoBoxCount(), 3);
  const auto boxNamed = [&](int k) {
    return mh::testing::controlsOf(*window).billCanvas()->findChild<mh::PictureBox*>(
        QStringLiteral("photoBox(%1)").arg(k));
  };
  ASSERT_NE(boxNamed(1), nullptr);
  EXPECT_TRUE(boxNamed(1)->isHidden());  // block 2's box, kept under its number
  for (const auto& [k, n] : {std::pair{2, 1}, std::pair{3, 3}}) {
    mh::PictureBox* box = boxNamed(k);
    ASSERT_NE(box, nullptr) << k;
    EXPECT_FALSE(box->isHidden()) << k;
    EXPECT_EQ(box->pos(), view(n)->geometry().bottomLeft() + QPoint(0, 1)) << k;  // under its block
  }
}

TEST_F(DesignerEditTest, NewBlocksInTheThreeInsertionModes) {
  tpl().block(3).autoMode = QStringLiteral("F/1/1");
  view(3)->setText(QStringLiteral("上一块的字"));
  designer().addBlock(BlockInsertion::CopyPrevious);
  ASSERT_EQ(tpl().count(), 4);
  TemplateBlock expected = tpl().block(3);
  expected.autoMode = QStringLiteral("0/0");  // a copied photo block is a plain block
  expected.left = tpl().block(4).left;
  expected.top = tpl().block(4).top;
  EXPECT_EQ(tpl().block(4), expected);
  EXPECT_EQ(view(4)->text(), QStringLiteral("上一块的字"));
  EXPECT_EQ(view(4)->pos(), QPoint(20, 20));
  EXPECT_EQ(designer().currentBlock(), 4);
  EXPECT_EQ(panel().blockNumberCombo->count(), 4);
  EXPECT_TRUE(window->designer().blocksDirty());

  tpl().block(4).bold = true;
  designer().addBlock(BlockInsertion::SizeOfPrevious);
  EXPECT_EQ(tpl().block(5).width, tpl().block(4).width);
  EXPECT_FALSE(tpl().block(5).bold);
  EXPECT_EQ(tpl().block(5).autoMode, QStringLiteral("0/0"));
}

TEST_F(DesignerEditTest, ABillWithoutBlocksGetsABlankFirstBlock) {
  addBill("01-E", 100, 100);
  ASSERT_TRUE(open("01-E"));
  designer().addBlock(BlockInsertion::CopyPrevious);
  ASSERT_EQ(tpl().count(), 1);
  EXPECT_EQ(tpl().block(1).autoMode, QStringLiteral("0/0"));
  EXPECT_EQ(view(1)->geometry(), QRect(20, 20, 80, 24));
}

TEST(BlockViewTest, TheBlockBeingTypedIntoKeepsItsSelectionBorder) {
  BillTemplate bill;
  bill.addBlock(TemplateBlock{});
  QWidget canvas;
  canvas.resize(200, 100);
  BlockView typed(bill, 1, &canvas);
  typed.setGeometry(10, 10, 80, 24);
  canvas.show();
  QApplication::setActiveWindow(&canvas);
  typed.setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(typed.isEditing());
  typed.setSelected(true);
  const QImage shown = typed.grab().toImage();
  EXPECT_EQ(shown.pixelColor(0, shown.height() / 2), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() - 1), QColor(Qt::black));
}

}  // namespace
