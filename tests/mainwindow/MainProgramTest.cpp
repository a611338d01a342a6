// The program's start as main() runs it: the login first, the window built
// and filled while the typed password is checked, shown only once it proved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>

#include "WindowControls.h"
#include "MainProgram.h"
#include "MainWindowFixture.h"
#include "admin/Digests.h"
#include "admin/LoginController.h"
#include "admin/LoginPresenter.h"

using namespace mh;

namespace {

class MainProgramTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // The password is hashed at the lowest cost here, and TearDown restores the standard cost and
    // clears the login presenter, so neither setting carries into later tests.
    admin::SetPasswordHashCost(admin::MinimumPasswordHashCost());
    auto db = dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")));
    // Adds the user wang, whose stored password is made from "wangwang"; the tests expect confirm
    // with exactly that text to return Verified and any other text to return Refused.
    db->execute(QStringLiteral("INSERT INTO usr ([姓名],[UserSex],[StoredPassword],[权限标志]) VALUES (?,'1',?,'1')"),
                {QStringLiteral("wang"), admin::MakeStoredPassword(QStringLiteral("wangwang"))});
    db->execute(QStringLiteral("INSERT INTO zhong ([票据代码], [票种名称]) VALUES ('01-A', '收据')"));
    db->close();
  }
  void TearDown() override {
    admin::SetLoginPresenter({});
    admin::SetPasswordHashCost(admin::StandardPasswordHashCost());
    MainWindowFixture::TearDown();
  }

  // Counts MainWindow instances among the application's top-level widgets, so a test can tell
  // whether the program has built its window at a given moment, or destroyed it.
  static QList<MainWindow*> mainWindows() {
    QList<MainWindow*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<MainWindow*>(w)) found << window;
    return found;
  }
};

}  // namespace

TEST_F(MainProgramTest, TheWindowIsBuiltWhileThePasswordIsCheckedAndShownOnceItProved) {
  int windowsWhenAsked = -1;
  int windowsAfterWrongPassword = -1;
  bool shownBeforeProved = true;
  int treeItemsBeforeProved = -1;
  // The presenter runs inside program.start(); it takes snapshots before and after a wrong
  // password, which show that no window exists when the login is asked but one exists after the
  // first confirm.
  admin::SetLoginPresenter([&](admin::LoginController& login) {
    windowsWhenAsked = mainWindows().size();
    EXPECT_EQ(login.confirm(QStringLiteral("nope")), admin::LoginController::Step::Refused);
    windowsAfterWrongPassword = mainWindows().size();
    // Indexes [0] only when exactly one window exists, so a failing count leaves the sentinel
    // values in place instead of crashing.
    if (windowsAfterWrongPassword == 1) {
      shownBeforeProved = mainWindows()[0]->isVisible();
      treeItemsBeforeProved = mh::testing::controlsOf(*mainWindows()[0]).billTypeTree()->topLevelItemCount();
    }
    EXPECT_EQ(login.confirm(QStringLiteral("wangwang")), admin::LoginController::Step::Verified);
  });
  MainProgram program;
  ASSERT_TRUE(program.start());
  EXPECT_EQ(windowsWhenAsked, 0);
  EXPECT_EQ(windowsAfterWrongPassword, 1);
  EXPECT_FALSE(shownBeforeProved);
  EXPECT_EQ(treeItemsBeforeProved, 3);  // filled: the fixed entries
  // The single refused attempt produces exactly one scripted message; the later successful confirm
  // adds none.
  EXPECT_EQ(script->messages(), QStringList{QStringLiteral("密码错误")});
  ASSERT_EQ(mainWindows().size(), 1);
  EXPECT_EQ(&program.window(), mainWindows()[0]);
  EXPECT_TRUE(program.window().isVisible());
  EXPECT_TRUE(program.window().startup().loaded());
  EXPECT_EQ(mh::testing::controlsOf(program.window()).currentOperatorLabel()->text(), QStringLiteral("wang(1)"));
}

TEST_F(MainProgramTest, ACancelledLoginEndsTheStartWithNoWindowShown) {
  admin::SetLoginPresenter([](admin::LoginController& login) {
    EXPECT_EQ(login.confirm(QStringLiteral("nope")), admin::LoginController::Step::Refused);
    login.cancel();
  });
  {
    MainProgram program;
    EXPECT_FALSE(program.start());
    for (MainWindow* window : mainWindows()) EXPECT_FALSE(window->isVisible());
  }
  EXPECT_TRUE(mainWindows().isEmpty());
}

TEST_F(MainProgramTest, WithNoLoginNeededTheWindowIsBuiltAndShownAtOnce) {
  {
    // With the usr table empty, start() skips the login entirely: the presenter's counter stays 0,
    // and the operator label stays empty because no one logged in.
    auto db = dao::Database::open(folder.file(QStringLiteral("data/mhpy_bill.pr2")));
    db->execute(QStringLiteral("DELETE FROM usr"));
    db->close();
  }
  int asked = 0;
  admin::SetLoginPresenter([&asked](admin::LoginController& login) {
    ++asked;
    login.cancel();
  });
  MainProgram program;
  ASSERT_TRUE(program.start());
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(program.window().isVisible());
  EXPECT_TRUE(program.window().startup().loaded());
  EXPECT_EQ(mh::testing::controlsOf(program.window()).billTypeTree()->topLevelItemCount(), 3);
  EXPECT_TRUE(mh::testing::controlsOf(program.window()).currentOperatorLabel()->text().isEmpty());
}
