// The formula-source dialog's controller: choices become complete auto-mode codes, refusals keep it open, a stored
// source shows again; and where the designer's dialogs open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "designer/AutoModes.h"
#include "CentredOnScreen.h"
#include "billmodel/BillTemplate.h"
#include "designer/AlignReferenceController.h"
#include "designer/AlignReferenceDialog.h"
#include "designer/FormulaSourceController.h"
#include "designer/FormulaSourceDialog.h"

using namespace mh;

namespace {

// Block n in these tests is kBlocks[n - 1], so block 3 is "金额", as the list row at index 2 shows
// later.
const QStringList kBlocks = {"单价", "数量", "金额", "大写", "日期"};

// Prepares a controller for the given block and stored code over the five names, with "item" as
// the mode title that the caption repeats.
FormulaSourceController prepared(int block, const QString& code) {
  FormulaSourceController c;
  c.prepare(block, code, kBlocks, QStringLiteral("item"));
  return c;
}

// Each case drives the controller as the dialog would: option, block clicks, typed source,
// rounding position, then confirm. Rounding 3 ends the code in "$2" and rounding 1 in "$0", while
// -1 chooses no rounding and leaves no "$" suffix.
TEST(FormulaSourceTest, ChoicesBecomeCompleteCodes) {
  struct Case {
    int block;
    QString code;
    int option;
    QList<int> clicks;
    QString typed;
    int rounding;
    QString expected;
  };
  const QList<Case> cases = {
      {5, "1/0", 0, {}, "", -1, "1/A/5"},
      {5, "1/0", 1, {3}, "", -1, "1/1/3"},
      {5, "A/0", 3, {2}, "", -1, "A/3/2"},
      {5, "A/0", 2, {}, "(3+'63')/'100'", 3, "A/2/(3+'63')/'100'$2"},
      {5, "A/0", 2, {}, "3+4", 1, "A/2/3+4$0"},
      {5, "A/0", 2, {}, "3+4", -1, "A/2/3+4"},
      {4, "B/0", 0, {3}, "", -1, "B/1/3"},
  };
  for (const Case& t : cases) {
    FormulaSourceController c = prepared(t.block, t.code);
    c.chooseOption(t.option);
    // A click is accepted only when it returns an empty message; confirm must also return empty
    // before the code is read.
    for (int b : t.clicks) EXPECT_TRUE(c.clickBlock(b).isEmpty());
    if (!t.typed.isEmpty()) c.setSource(t.typed);
    if (t.rounding >= 0) c.chooseRounding(t.rounding);
    EXPECT_TRUE(c.confirm().isEmpty()) << t.expected.toStdString();
    EXPECT_EQ(c.code(), t.expected);
  }
}

// Refusals come back as message text, and an empty string means the choice was accepted.
TEST(FormulaSourceTest, RefusalsKeepTheDialogOpen) {
  FormulaSourceController c = prepared(3, "B/0");
  c.chooseOption(0);
  for (const char* blank : {"", "  ", "="}) {
    c.setSource(QString::fromUtf8(blank));
    EXPECT_EQ(c.confirm(), QStringLiteral("不能为空白哦"));
  }
  // Each of these sources is refused as a reference to block 3 itself, and confirm also raises the
  // stop flag. The quoted '3' on the next check passes where a bare 3 is refused.
  for (const char* self : {"13~5", "5~3", "3+1"}) {
    c.setSource(QString::fromUtf8(self));
    bool stop = false;
    EXPECT_EQ(c.confirm(&stop), QStringLiteral("多字块拼接或者计算时，不允许引用字块3自身！")) << self;
    EXPECT_TRUE(stop);
  }
  c.setSource(QStringLiteral("'3'~5"));
  EXPECT_TRUE(c.confirm().isEmpty());
  EXPECT_EQ(prepared(3, "B/0").clickBlock(3), QStringLiteral("多字块组合，不能包括自身哦！"));

  // Block 5 in mode 1 converts itself, so clicking block 2 is refused. The list stays on block 5
  // (zero-based row 4) with source "5".
  FormulaSourceController self = prepared(5, "1/0");  // converts itself
  EXPECT_EQ(self.clickBlock(2), QStringLiteral("您欲转换自身字块，但点选择的与之有冲突！"));
  EXPECT_EQ(self.listSelection(), 4);
  EXPECT_EQ(self.source(), QStringLiteral("5"));
}

// A stored code is parsed back: option 2, the formula before "$", and rounding position 3, the
// same position that produced "$2" in the first test.
TEST(FormulaSourceTest, AStoredSourceIsShownAgain) {
  const FormulaSourceController c = prepared(5, "A/2/(3+'63')/'100'$2");
  EXPECT_EQ(c.option(), 2);
  EXPECT_EQ(c.source(), QStringLiteral("(3+'63')/'100'"));
  EXPECT_EQ(c.roundingPosition(), 3);  // "计算结果保留2位小数"
  EXPECT_TRUE(c.roundingVisible());
  EXPECT_FALSE(c.optionVisible(0));
  EXPECT_EQ(c.caption(), QStringLiteral("【字块5】自动方式为：item"));
  EXPECT_EQ(c.explanation(), QStringLiteral("第【5.日期】字块不需要输入，它会根据你指定的来源字块中的数字自动变换。"));
  EXPECT_EQ(c.blockList().at(2), QStringLiteral("字块 3.金额"));

  // "2/1/3" shows option 1 with list row 2, which is block 3. A fresh "A/0" falls back to option 3
  // and the block before block 4.
  const FormulaSourceController other = prepared(4, "2/1/3");
  EXPECT_EQ(other.option(), 1);
  EXPECT_EQ(other.listSelection(), 2);
  EXPECT_EQ(other.source(), QStringLiteral("3"));
  const FormulaSourceController fresh = prepared(4, "A/0");
  EXPECT_EQ(fresh.option(), 3);
  EXPECT_EQ(fresh.source(), QStringLiteral("3"));  // the previous block
}

// Only the code's first character picks the explanation. An empty code or an unknown first
// character gives an empty string.
TEST(AutoModeOverviewTest, ExplainsTheFirstCharacter) {
  EXPECT_EQ(AutoModeExplanation("0/0"), QStringLiteral("未设置"));
  EXPECT_EQ(AutoModeExplanation("1/A/1"), QStringLiteral("1.数字转金额大写"));
  EXPECT_EQ(AutoModeExplanation("G/1/张三"), QStringLiteral("G.电子签名专用"));
  EXPECT_EQ(AutoModeExplanation(""), QString());
  EXPECT_EQ(AutoModeExplanation("x/0"), QString());
  // The expected id is written with a space for reading, which remove(' ') strips before the
  // comparison.
  EXPECT_EQ(MakePhotoId(QDateTime(QDate(2024, 3, 3), QTime(9, 5, 7)), 123456), QStringLiteral("202403039571 23456").remove(' '));
}

// Clicking an option that asks for a source, in the real dialog, empties the
// source box and hands it the typing: a "2" typed next reaches it and the
// code is the option's with source 2.
TEST(FormulaSourceTest, AnOptionAskingForASourceTakesTheTypingNext) {
  struct Case {
    const char* code;
    bool multi;
    int option;
    const char* expected;
  };
  const Case cases[] = {
      {"1/0", false, 1, "1/1/2"}, {"A/0", false, 2, "A/2/2"}, {"A/0", false, 3, "A/3/2"},
      {"B/0", true, 0, "B/1/2"},  {"B/0", true, 1, "B/2/2"},  {"B/0", true, 2, "B/3/2"},
  };
  // Each case opens the real dialog and makes it active, so keys sent to no widget reach whichever
  // widget holds the focus.
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.code) + " option " + std::to_string(t.option));
    FormulaSourceController c = prepared(5, QString::fromUtf8(t.code));
    FormulaSourceDialog dialog(c);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QRadioButton* option = t.multi ? dialog.multiSourceRadios[t.option] : dialog.singleSourceRadios[t.option];
    ASSERT_TRUE(option->isVisible());
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    ASSERT_TRUE(option->isChecked());
    // If the click did not move the focus to the source box, the "2" typed next would land
    // elsewhere and the code would lack its source.
    EXPECT_EQ(QApplication::focusWidget(), dialog.sourceEdit);
    // Typed where the keyboard is, as the user types.
    QTest::keyClicks(nullptr, QStringLiteral("2"));
    EXPECT_EQ(dialog.sourceEdit->text(), QStringLiteral("2"));
    // The code is read only after OK, since clicking OK is what confirms the choice.
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    EXPECT_EQ(c.code(), QString::fromUtf8(t.expected));
  }
}

// The formula-source dialog and the reference dialog are drawn centred on
// the screen: they open there wherever the main window stands.
TEST(DesignerDialogs, TheDialogsDrawnCentredOnTheScreenOpenThere) {
  // Two named blocks give the reference controller a selection of blocks 1 and 2 to show.
  FormulaSourceController source = prepared(3, QStringLiteral("1/0"));
  BillTemplate bill;
  for (int i = 0; i < 2; ++i) bill.addBlock(TemplateBlock{.mnemonic = kBlocks[i]});
  AlignReferenceController reference(bill);
  reference.setSelection({1, 2});
  // Each factory builds its dialog owned by the window it is handed, and the helper checks that
  // each one opens centred on the screen.
  mhtest::ExpectEachOpensCentredOnScreen({
      {"FormulaSourceDialog", [&](QWidget& owner) { return std::make_unique<FormulaSourceDialog>(source, &owner); }},
      {"AlignReferenceDialog",
       [&](QWidget& owner) { return std::make_unique<AlignReferenceDialog>(reference, &owner); }},
  });
}

}  // namespace
