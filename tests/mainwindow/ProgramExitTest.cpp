// The program's exit: the preset of the save box, the four answers, a save
// that fails, and a close from the window system.
#include <QDir>

#include "MainWindowFixture.h"
#include "WindowControls.h"

using namespace mh;

// Each test starts with a loaded, shown window whose exit dialog, backup and record save are
// stubs. The stubs log their arguments into presets, backups and reports, so a test checks what
// the exit sequence asked for and in what form.
class ExitSequenceTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(loadWindow());
    // The stub logs the preset it was offered and returns the current answer. It pads the backup
    // folder with two spaces on each side, so the check on the backup path only passes if the exit
    // sequence drops that padding.
    admin->exitDialog = [this](bool preset) {
      presets << preset;
      admin::ExitChoice choice = answer;
      choice.backupFolder = QStringLiteral("  ") + this->folder.path() + QStringLiteral("  ");
      return choice;
    };
    admin->backup = [this](const QString& set) { backups << set; };
    // The stub clears records.changed only while saveSucceeds holds, so the record counts as saved
    // only then.
    records.save = [this](bool showReport) {
      reports << showReport;
      if (saveSucceeds) records.changed = false;
    };
    window->show();
  }

  // The answer of the exit dialog: quit, save first, report the save, back up.
  static admin::ExitChoice choice(bool quit, bool save, bool report, bool backUp) {
    // The backup folder stays empty here because the dialog stub in SetUp fills it on every call.
    return admin::ExitChoice{quit, save, report, backUp, QString()};
  }

  admin::ExitChoice answer;
  bool saveSucceeds = true;
  QList<bool> reports;
  QList<bool> presets;
  QStringList backups;
};

TEST_F(ExitSequenceTest, TheFourAnswersAndStaying) {
  openBill(QStringLiteral("01-P01"), 1);
  const struct {
    const char* name;
    admin::ExitChoice answer;
    bool saves, backsUp, quits;
  } cases[] = {{"stay", choice(false, true, true, true), false, false, false},
               {"quit", choice(true, false, false, false), false, false, true},
               {"save", choice(true, true, false, false), true, false, true},
               {"save with report", choice(true, true, true, false), true, false, true},
               {"back up", choice(true, false, false, true), false, true, true},
               {"save and back up", choice(true, true, false, true), true, true, true}};
  // Every row starts from empty logs, a shown window and an unsaved record. The show is needed
  // because an earlier quitting row hid the window.
  for (const auto& c : cases) {
    calls.clear();
    backups.clear();
    reports.clear();
    window->show();
    records.changed = true;
    answer = c.answer;
    window->programExit().runExitSequence();
    EXPECT_EQ(calls.contains(QStringLiteral("saveRecord")), c.saves) << c.name;
    // The save at exit is quiet unless the exit options ask for its report.
    if (c.saves) {
      // A save at exit runs exactly once, with the report flag taken from the answer.
      EXPECT_EQ(reports, QList<bool>{c.answer.reportSave}) << c.name;
    }
    EXPECT_EQ(backups.size(), c.backsUp ? 1 : 0) << c.name;
    EXPECT_EQ(window->isHidden(), c.quits) << c.name;
    if (c.backsUp) {
      // Directly in the typed folder: date_time_random.
      const QString set = backups.first().mid(folder.path().size() + 1);
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_\\d{3}/$")).match(set).hasMatch()) << set.toStdString();
    }
  }
  // The first row ran with records.changed set, so the dialog was offered a preset of true.
  EXPECT_TRUE(presets.first());
}

TEST_F(ExitSequenceTest, AChangedTemplateCountsAsUnsavedAndAFailedSaveKeepsTheProgramOpen) {
  addBillTypes({{"01-P01", "工行支票"}});
  openBill(QStringLiteral("01-P01"), 1);
  // The bill is unlocked so the designer's blocks take part in the exit.
  window->openBill().locked = false;
  answer = choice(false, false, false, false);
  window->programExit().runExitSequence();
  // Nothing is changed yet, so the preset is false; marking the blocks dirty turns it true.
  EXPECT_FALSE(presets.last());
  window->designer().setBlocksDirty(true);
  window->programExit().runExitSequence();
  EXPECT_TRUE(presets.last());

  // A number control without its block: the template save refuses.
  window->openBill().numberControl.value = QStringLiteral("No.0001");
  answer = choice(true, true, false, true);
  window->programExit().runExitSequence();
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已经启用了号码控制")));
  // The refused template save stops the sequence before the backup and before quitting.
  EXPECT_TRUE(backups.isEmpty());
  EXPECT_FALSE(window->isHidden());

  window->openBill().numberControl.value.clear();
  window->programExit().runExitSequence();
  // The bill was opened with one block, so the save report counts one.
  EXPECT_EQ(script->last()->text, QStringLiteral("已经成功保存了1个字块信息"));
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(backups.size(), 1);
}

// The exit on a window each test loads itself.
class WindowExitTest : public MainWindowFixture {};

// The preset follows records.changed. It is false with no bill, true once the record is changed
// and false again after it is cleared. A default ExitChoice leaves quit false, so the window stays
// open every time.
TEST_F(WindowExitTest, DecliningStaysAndPresetFollowsUnsavedRecord) {
  ASSERT_TRUE(loadWindow());
  QList<bool> presets;
  admin->exitDialog = [&](bool preset) {
    presets << preset;
    return admin::ExitChoice{};  // 不退出
  };
  window->show();
  window->programExit().runExitSequence();
  openBill(QStringLiteral("01-P01"), 1);
  records.changed = true;
  window->programExit().runExitSequence();
  records.changed = false;
  window->programExit().runExitSequence();
  EXPECT_EQ(presets, (QList<bool>{false, true, false}));
  EXPECT_TRUE(window->isVisible());
}

// A close from the window system runs the exit sequence once per close. close() returns false when
// the answer stays and true when it quits.
TEST_F(WindowExitTest, WindowSystemCloseRunsTheExitSequence) {
  ASSERT_TRUE(loadWindow());
  admin::ExitChoice answer;  // stays
  int asked = 0;
  admin->exitDialog = [&](bool) {
    ++asked;
    return answer;
  };
  window->show();
  EXPECT_FALSE(window->close());  // declined: the window stays
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->isVisible());

  answer.quit = true;
  EXPECT_TRUE(window->close());
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(window->isVisible());
}

// Saving first with no bill open shows only the save command's warning, calls no saveRecord, and
// still quits.
TEST_F(WindowExitTest, SaveAndQuitWithNoBillOpenWarnsThenQuits) {
  ASSERT_TRUE(loadWindow());
  admin->exitDialog = [](bool) { return admin::ExitChoice{.quit = true, .saveFirst = true}; };
  window->show();
  // No bill open: the save command says so, saves nothing, and the program ends.
  window->programExit().runExitSequence();
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_EQ(script->last()->text, QStringLiteral("请先选择一种票据，改变其中的打印要素后，才需要保存！"));
  EXPECT_FALSE(calls.contains(QStringLiteral("saveRecord")));
  EXPECT_FALSE(window->isVisible());
}
