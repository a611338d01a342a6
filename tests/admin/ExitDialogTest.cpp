// The exit dialog's options, folder and answer.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "AdminFixture.h"
#include "admin/ExitDialogController.h"
#include "admin/ExitDialog.h"
#include "common/DbFiles.h"
#include "common/IniSettings.h"

using namespace mh;
using namespace mh::admin;

class ExitDialogTest : public admintest::AdminFixture {
 protected:
  QString setting(const char* key) { return ReadIniValue(QStringLiteral("公共参数"), QString::fromUtf8(key)); }
};

TEST_F(ExitDialogTest, FirstLoadShowsDefaultsAndWritesNothing) {
  ExitDialogController exit;
  exit.load();
  EXPECT_EQ(exit.folder(), DefaultBackupFolder());
  EXPECT_FALSE(exit.saveFirst());
  EXPECT_FALSE(exit.showSaveInfo());
  EXPECT_FALSE(exit.backUp());
  EXPECT_FALSE(QFile::exists(SetIniPath()));
  // A stored folder that has gone is replaced by the default.
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), folder.file(QStringLiteral("gone")));
  exit.load();
  EXPECT_EQ(exit.folder(), DefaultBackupFolder());
}

TEST_F(ExitDialogTest, BoxesStoreTheirStates) {
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("saveBeforeExit_INFO"), QStringLiteral("Y"));
  ExitDialogController exit;
  exit.load();
  EXPECT_TRUE(exit.showSaveInfo());
  exit.setSaveFirst(false);  // unchanged: nothing written
  EXPECT_TRUE(setting("saveBeforeExit").isEmpty());
  exit.setSaveFirst(true);
  EXPECT_EQ(setting("saveBeforeExit"), QStringLiteral("Y"));
  exit.setSaveFirst(false);
  EXPECT_EQ(setting("saveBeforeExit"), QStringLiteral("N"));
  EXPECT_EQ(setting("saveBeforeExit_INFO"), QStringLiteral("N"));
  exit.setBackUp(true);
  EXPECT_EQ(setting("bfBeforeExit"), QStringLiteral("Y"));
  exit.setBackUp(false);
  EXPECT_EQ(setting("bfBeforeExit"), QStringLiteral("N"));
}

TEST_F(ExitDialogTest, ChoicesAndTheFolder) {
  const QString target = folder.file(QStringLiteral("备份"));
  // A save shows its report only when the report box is ticked too; "不退出"
  // answers nothing but staying.
  const struct {
    bool quit, save, report, backUp;
    bool saves, reports, backsUp;
  } cases[] = {{true, false, false, false, false, false, false},
               {true, true, false, false, true, false, false},
               {true, false, true, true, false, false, true},
               {true, true, true, true, true, true, true},
               {false, true, true, true, false, false, false}};
  for (const auto& c : cases) {
    QDir(target).removeRecursively();
    dialogs->paths.enqueue(target);
    ExitDialogController exit;
    exit.load();
    exit.chooseFolder();
    exit.setSaveFirst(c.save);
    exit.setShowSaveInfo(c.report);
    exit.setBackUp(c.backUp);
    ASSERT_TRUE(exit.close(c.quit));
    const ExitChoice& choice = exit.choice();
    EXPECT_EQ(choice.quit, c.quit);
    EXPECT_EQ(choice.saveFirst, c.saves);
    EXPECT_EQ(choice.reportSave, c.reports);
    EXPECT_EQ(choice.backUp, c.backsUp);
    EXPECT_EQ(choice.backupFolder, target);
    // The folder is made and stored whichever button closed the dialog.
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(setting("备份目录"), target);
  }
}

TEST_F(ExitDialogTest, ABackupIntoAFolderThatCannotBeMadeKeepsTheDialogOpen) {
  dialogs->paths.enqueue(folder.file(QStringLiteral("no/such/folder")));
  ExitDialogController exit;
  exit.load();
  exit.chooseFolder();
  exit.setBackUp(true);
  EXPECT_FALSE(exit.close(true));
  EXPECT_EQ(dialogs->last()->icon, Dialogs::Icon::Warning);
  // Quitting without a backup is not held up by the folder.
  exit.setBackUp(false);
  EXPECT_TRUE(exit.close(true));
  EXPECT_TRUE(exit.choice().quit);
  EXPECT_FALSE(exit.choice().backUp);
}

TEST_F(ExitDialogTest, TheBannerKeepsTheWholeTitle) {
  // A banner whose title is a black bar across its middle third.
  QImage banner(360, 80, QImage::Format_RGB32);
  banner.fill(Qt::white);
  QPainter(&banner).fillRect(0, 27, 360, 26, Qt::black);
  QDir().mkpath(folder.file(QStringLiteral("skin/默认皮肤")));
  ASSERT_TRUE(banner.save(folder.file(QStringLiteral("skin/默认皮肤/login.jpg"))));

  mh::admin::ExitDialog dialog;
  const QImage shown = dialog.bannerPicture->pixmap().toImage();
  ASSERT_FALSE(shown.isNull());
  auto dark = [&](int y) { return qGray(shown.pixel(shown.width() / 2, y)) < 64; };
  EXPECT_FALSE(dark(0));
  EXPECT_FALSE(dark(shown.height() - 1)) << "the title runs off the strip";
  EXPECT_TRUE(dark(shown.height() / 2));
}

TEST_F(ExitDialogTest, TickingAutoSaveMovesNoOtherBox) {
  mh::admin::ExitDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(dialog.showSaveInfoCheckBox->isHidden());
  const QRect backUpBox = dialog.backUpCheckBox->geometry();
  const QRect folderBox = dialog.backupFolderEdit->geometry();

  QTest::mouseClick(dialog.saveFirstCheckBox, Qt::LeftButton, {}, QPoint(8, dialog.saveFirstCheckBox->height() / 2));
  ASSERT_TRUE(dialog.saveFirstCheckBox->isChecked());
  ASSERT_TRUE(dialog.showSaveInfoCheckBox->isVisible());
  EXPECT_EQ(dialog.backUpCheckBox->geometry(), backUpBox);
  EXPECT_EQ(dialog.backupFolderEdit->geometry(), folderBox);
  // The report box has a row of its own, between the two.
  EXPECT_GE(dialog.showSaveInfoCheckBox->geometry().top(), dialog.saveFirstCheckBox->geometry().bottom());
  EXPECT_LE(dialog.showSaveInfoCheckBox->geometry().bottom(), backUpBox.top());

  // A click where the backup box stood before ticks the backup box.
  QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(backUpBox.left() + 8, backUpBox.center().y()));
  EXPECT_TRUE(dialog.backUpCheckBox->isChecked());
  EXPECT_FALSE(dialog.showSaveInfoCheckBox->isChecked());
  QTest::mouseClick(dialog.saveFirstCheckBox, Qt::LeftButton, {}, QPoint(8, dialog.saveFirstCheckBox->height() / 2));
  EXPECT_TRUE(dialog.showSaveInfoCheckBox->isHidden());
  EXPECT_EQ(dialog.backUpCheckBox->geometry(), backUpBox);
}

// The grey frame round the options, and the dotted separator between the
// save options and the backup row, in the window as shown.
TEST_F(ExitDialogTest, AGreyFrameHoldsTheOptionsAndADottedLineStandsAboveTheBackupRow) {
  ExitDialog dialog;
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QImage shown = dialog.grab().toImage();
  const auto grey = [&shown](int x, int y) { return shown.pixelColor(x, y) == QColor(128, 128, 128); };
  const QRect save = dialog.saveFirstCheckBox->geometry();
  const QRect info = dialog.showSaveInfoCheckBox->geometry();
  const QRect backUp = dialog.backUpCheckBox->geometry();
  const QRect folderRow = dialog.backupFolderEdit->geometry().united(dialog.chooseFolderButton->geometry());

  // A grey column left of the options, from above the first to below the
  // folder row, and one right of the folder row.
  const auto greyColumn = [&](int from, int to) {
    for (int x = from; x < to; ++x) {
      bool whole = true;
      for (int y = save.top(); y <= folderRow.bottom() && whole; ++y) whole = grey(x, y);
      if (whole) return true;
    }
    return false;
  };
  EXPECT_TRUE(greyColumn(0, save.left()));
  EXPECT_TRUE(greyColumn(folderRow.right() + 1, shown.width() - 1));
  // Grey rows above the first option and below the folder row.
  const auto greyRow = [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      int n = 0;
      for (int x = save.left(); x <= folderRow.right(); ++x) n += grey(x, y);
      if (n > folderRow.right() - save.left()) return true;
    }
    return false;
  };
  EXPECT_TRUE(greyRow(dialog.bannerPicture->geometry().bottom(), save.top()));
  EXPECT_TRUE(greyRow(folderRow.bottom() + 1, dialog.quitButton->geometry().top()));

  // Between the save options and the backup row: a row of grey dots with
  // gaps, across the options.
  bool dotted = false;
  for (int y = info.bottom() + 1; y < backUp.top() && !dotted; ++y) {
    int dots = 0, gaps = 0;
    for (int x = save.left(); x <= folderRow.right(); ++x) (grey(x, y) ? dots : gaps) += 1;
    dotted = dots > (folderRow.right() - save.left()) / 4 && gaps > (folderRow.right() - save.left()) / 4;
  }
  EXPECT_TRUE(dotted);
}
