// The exit sequence: the preset of the save box, the four answers, a save
// that fails, and the organisation label behind its gate.
#include <QDir>

#include "ClickableLabel.h"
#include "MainWindowFixture.h"

using namespace mh;

// Fixture that swaps the exit dialog, backup and record save for recorders, so each test sets the
// dialog's answer and reads back the presets and backup folders it received.
class ExitSequenceTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_TRUE(loadWindow());
    // The dialog stub returns the folder wrapped in spaces, as a user might type it; the backup
    // check later expects the folder path itself as the prefix.
    admin->exitDialog = [this](bool preset, QString& folder) {
      presets << preset;
      folder = QStringLiteral("  ") + this->folder.path() + QStringLiteral("  ");
      return answer;
    };
    admin->backup = [this] { backups << gBackupFolder; };
    // The save clears the changed flag only while saveSucceeds holds, so the records read as saved
    // only after a successful save.
    records.save = [this] {
      if (saveSucceeds) records.changed = false;
    };
    window->show();
  }

  QString answer;
  bool saveSucceeds = true;
  QList<bool> presets;
  QStringList backups;
};

TEST_F(ExitSequenceTest, TheFourAnswersAndStaying) {
  openBill(QStringLiteral("01-P01"), 1);
  const struct {
    const char* choice;
    bool saves, backsUp, quits;
  } cases[] = {{"", false, false, false}, {"00", false, false, true}, {"10", true, false, true},
               {"01", false, true, true}, {"11", true, true, true}};
  for (const auto& c : cases) {
    calls.clear();
    backups.clear();
    window->show();
    records.changed = true;
    answer = QString::fromUtf8(c.choice);
    window->lblQuit_Click();
    EXPECT_EQ(calls.contains(QStringLiteral("saveRecord")), c.saves) << c.choice;
    EXPECT_EQ(backups.size(), c.backsUp ? 1 : 0) << c.choice;
    EXPECT_EQ(window->isHidden(), c.quits) << c.choice;
    if (c.backsUp) {
      // Directly in the typed folder: date_time_random.
      const QString set = backups.first().mid(folder.path().size() + 1);
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_\\d{3}/$")).match(set).hasMatch()) << set.toStdString();
    }
  }
  // The records were marked changed before the first exit, so the dialog opened with its preset
  // on.
  EXPECT_TRUE(presets.first());
}

TEST_F(ExitSequenceTest, AChangedTemplateCountsAsUnsavedAndAFailedSaveKeepsTheProgramOpen) {
  addBillTypes({{"01-P01", "工行支票"}});
  openBill(QStringLiteral("01-P01"), 1);
  window->openBill().locked = false;
  answer = QStringLiteral("");
  window->lblQuit_Click();
  // Unchanged records with clean blocks leave the preset off; marking the blocks dirty turns it
  // on.
  EXPECT_FALSE(presets.last());
  window->designer().setBlocksDirty(true);
  window->lblQuit_Click();
  EXPECT_TRUE(presets.last());

  // A number control without its block: the template save refuses.
  window->openBill().numberControl.value = QStringLiteral("No.0001");
  answer = QStringLiteral("11");
  window->lblQuit_Click();
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已经启用了号码控制")));
  EXPECT_TRUE(backups.isEmpty());
  EXPECT_FALSE(window->isHidden());
  // The refused save leaves no exit choice behind and the window stays open.
  EXPECT_TRUE(gExitChoice.isEmpty());

  window->openBill().numberControl.value.clear();
  window->lblQuit_Click();
  EXPECT_EQ(script->last()->text, QStringLiteral("已经成功保存了1个字块信息"));
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(backups.size(), 1);
}

TEST_F(ExitSequenceTest, TheOrganisationLabelAndLogoPassTheGate) {
  int shown = 0;
  admin->organisation = [&] { ++shown; };
  // With the gate refusing, both the label and the logo ask it under the same title, and the
  // organisation dialog never opens.
  gateAnswer = false;
  emit static_cast<ClickableLabel*>(window->lblcorp)->clicked();
  emit window->PicLogo->clicked();
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(gates, (QStringList{"公司LOGO等信息设定", "公司LOGO等信息设定"}));
  gateAnswer = true;
  emit static_cast<ClickableLabel*>(window->lblcorp)->clicked();
  EXPECT_EQ(shown, 1);
}
