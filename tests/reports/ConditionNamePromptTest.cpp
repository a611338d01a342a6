// The prompt for a saved condition's name: blanks refused, answers trimmed, the last answer offered again, and
// the borderless dialog that keeps the focus in its box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "NamePromptAnswers.h"
#include "platform/ScriptedDialogs.h"
#include "reports/NamePrompt.h"
#include "reports/NamePromptDialog.h"

using namespace mh;

namespace {

class ConditionNamePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = Dialogs::installed();
    Dialogs::install(facade);
  }
  void TearDown() override { Dialogs::install(previous); }
  std::shared_ptr<ScriptedDialogs> facade = std::make_shared<ScriptedDialogs>();
  std::shared_ptr<Dialogs> previous;
};

TEST_F(ConditionNamePrompt, RefusesBlanksTrimsAndOffersTheLastAnswerUntilACancel) {
  NamePrompt prompt;
  NamePromptAnswers user;

  user.answers << QStringLiteral("   ") << QStringLiteral("  月 报  ");
  EXPECT_EQ(prompt.ask(QStringLiteral("请输入一个名字:")), "月 报");
  EXPECT_EQ(facade->messages(), QStringList({"此处不能为空白"}));
  // The refused blanks stay in the box while it is asked again.
  EXPECT_EQ(user.offered, QStringList({"", "   "}));
  EXPECT_EQ(user.questions.first(), "请输入一个名字:");

  user.answers << QStringLiteral("年报");
  EXPECT_EQ(prompt.ask(QStringLiteral("q")), "年报");
  EXPECT_EQ(user.offered.last(), "  月 报  ");

  user.answers << QString();  // 放弃
  EXPECT_EQ(prompt.ask(QStringLiteral("q")), "");
  EXPECT_EQ(user.offered.last(), "年报");
  user.answers << QString();
  prompt.ask(QStringLiteral("q"));
  EXPECT_EQ(user.offered.last(), "");
  EXPECT_TRUE(user.answers.isEmpty());
}

// The prompt has no frame of the window manager's: its own light grey frame
// along the edge, the row gradient inside, the question in blue; a blank
// answer leaves it open with the focus back in the box, and Esc gives up.
TEST_F(ConditionNamePrompt, TheBorderlessPromptKeepsTheFocusInTheBoxOnABlankAnswer) {
  NamePromptDialog prompt(QStringLiteral("您可以保存当前的报表选项供下次快捷调用，\r\n请输入一个名字:"), QString());
  EXPECT_TRUE(prompt.windowFlags() & Qt::FramelessWindowHint);
  prompt.show();
  prompt.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
  EXPECT_EQ(QApplication::focusWidget(), prompt.nameEdit);
  EXPECT_EQ(prompt.okButton->text(), "确定(&O)");
  EXPECT_EQ(prompt.abandonButton->text(), "放弃(&A)");
  EXPECT_GE(prompt.questionLabel->height(), 2 * prompt.questionLabel->fontMetrics().lineSpacing());

  const QImage look = prompt.grab().toImage();
  EXPECT_EQ(look.pixelColor(0, 50), QColor(192, 192, 192));          // the frame
  EXPECT_EQ(look.pixelColor(3, 5), QColor(250, 222, 222));           // row 5: |255 - 5|
  EXPECT_EQ(look.pixelColor(3, 100), QColor(155, 222, 222));         // row 100
  EXPECT_EQ(prompt.questionLabel->palette().color(QPalette::WindowText), QColor(Qt::blue));

  QTest::keyClicks(prompt.nameEdit, QStringLiteral("  "));
  QTest::mouseClick(prompt.okButton, Qt::LeftButton);
  EXPECT_TRUE(prompt.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), prompt.nameEdit);
  EXPECT_EQ(facade->messages(), QStringList({"此处不能为空白"}));

  QTest::keyClick(prompt.nameEdit, Qt::Key_Escape);
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_EQ(prompt.result(), QDialog::Rejected);
}

}  // namespace
