// Record entry on the real main window: blocks drawn in the designer, the
// bill locked, a record typed with real keys into the block editors and
// saved; and the sequences around a restore and the exit that must leave
// every stored record as it was.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTimer>
#include <functional>

#include "admin/BackupRunner.h"
#include "admin/RestoreDialog.h"
#include "billtypes/TemplateExport.h"
#include "billtypes/TemplateImportCommand.h"
#include "common/BackupManifest.h"
#include "designer/AttributePanel.h"
#include "DesignerFixture.h"
#include "MouseGestures.h"
#include "OtherProgram.h"
#include "ScriptedAdministration.h"
#include "common/DbFiles.h"
#include "common/IniSettings.h"
#include "platform/DaoError.h"
#include "designer/Grips.h"
#include "designer/LayoutTools.h"
#include "platform/PictureBox.h"
#include "records/RecordDatabaseBuilder.h"
#include "records/RecordStore.h"
#include "designer/DesignerController.h"
#include "mainwindow/PopupMenus.h"
#include "mainwindow/ToolbarCommands.h"
#include "mainwindow/ToolbarDispatcher.h"
#include "ConditionDialogDriver.h"
#include "recordentry/PhotoConfirmationDialog.h"
#include "reports/ConditionSession.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/SpreadsheetImportDialog.h"
#include "recordentry/StatisticRolesDialog.h"
#include "WindowControls.h"
#include "XlsxFiles.h"
#include "OtherProgram.h"
#include "records/RecordWriter.h"

using namespace mh;
using gestures::drag;

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

class EntryFlowTest : public DesignerFixture {
 protected:
  void SetUp() override {
    DesignerFixture::SetUp();
    auto tpl = dao::Database::open(folder.file(QStringLiteral("data/mhpy_data.dat")), dao::Database::OpenMode::Create);
    QFile schema(QStringLiteral(MH_SOURCE_DIR "/schema/record_db.sql"));
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    tpl->executeScript(QString::fromUtf8(schema.readAll()));
    tpl->close();
    // Connected as the program connects them.
    auto admin = std::make_unique<ScriptedAdministration>();
    admin->exitDialog = [this](bool preset) {
      exitPresets << preset;
      return exitChoice;
    };
    window->setAdministration(std::move(admin));
    entry = window->recordPanel().connectRecordEntry();
    window->resize(1280, 900);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void TearDown() override {
    DesignerFixture::TearDown();
    // An exit that ran to its end asked the application to quit, which
    // would end every later dialog's loop at once: a fresh loop takes it.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }

  QString recordDb() const { return folder.file(QStringLiteral("data/data_01-T.dat")); }

  // Bill type 01-T opened locked, its canvas shown in place of the welcome
  // page, as after a click on it in the tree.
  [[nodiscard]] bool openLockedBill() {
    window->openBill().locked = true;
    if (!window->billTypes().openBillType(QStringLiteral("01-T"))) return false;
    mh::testing::controlsOf(*window).welcomePicture()->hide();
    mh::testing::controlsOf(*window).billCanvas()->show();
    return true;
  }

  void buildRecordDatabase(int blocks) {
    RecordDatabaseBuild build;
    build.templatePath = folder.file(QStringLiteral("data/mhpy_data.dat"));
    build.targetPath = recordDb();
    build.roles = QVector<StatisticRole>(blocks, StatisticRole::None);
    ASSERT_TRUE(BuildRecordDatabase(build).ok);
  }

  // Every stored record as "ID|block 1|block 2", read with plain SQL.
  QStringList storedRecords() const {
    auto db = dao::Database::open(recordDb());
    QStringList rows;
    for (const QVariantList& r : db->query(QStringLiteral("SELECT ID, [第1列], [第2列] FROM pj_rec ORDER BY ID")).readAll())
      rows << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
    db->close();
    return rows;
  }

  // A bill type 01-T with two text blocks and records 1..N stored ("甲i",
  // "乙i"), not opened yet.
  void storeTwoBlockRecords(int records) {
    addBill(QStringLiteral("01-T"), 210, 99);
    addBlock(QStringLiteral("01-T"), 1, 20, 10);
    addBlock(QStringLiteral("01-T"), 2, 20, 30);
    buildRecordDatabase(2);
    BillTemplate stored = BillTemplateStore(dbPath()).load(QStringLiteral("01-T"));
    RecordStore store(recordDb(), QStringLiteral("01-T"));
    for (int i = 1; i <= records; ++i)
      RecordWriter(store).save(stored, BillRecord{0, {QStringLiteral("甲%1").arg(i), QStringLiteral("乙%1").arg(i)}});
  }

  // A bill type with two text blocks and records r1..rN, locked, the way the
  // tree shows it: the newest record in the blocks.
  void openWithRecords(int records) {
    storeTwoBlockRecords(records);
    ASSERT_TRUE(openLockedBill());
    entry->reloadGrid();
    window->recordPanel().recordGrid().selectRow(0);
    ASSERT_EQ(entry->currentRecordId(), records);
  }

  // What a restore does to the file: it is replaced, with the grid let go first.
  void restoreRecordDatabase(const QString& from) {
    entry->releaseRecordDatabase();
    ASSERT_TRUE(QFile::remove(recordDb()));
    ASSERT_TRUE(QFile::copy(from, recordDb()));
    window->billTypes().reloadAfterRestore();
  }

  // A backup set of the program folder as it is now, made as the backup
  // makes it; its folder.
  QString backUpNow(const QString& name) {
    // The delivered files a set holds beside the data files.
    for (const char* file : {"billsort.ini", "billcan.txt"})
      if (!QFile::exists(folder.file(QString::fromLatin1(file)))) folder.write(QString::fromLatin1(file), "\r\n");
    admin::InPlaceSteps steps;
    const auto made = admin::BackupRunner(admin::BackupRunner::listDataFiles(), folder.file(name)).run(steps);
    EXPECT_EQ(made.errors, 0) << made.errorText.toStdString();
    return made.completeSet();
  }

  // "软件恢复" of every file of set, the window told as the program tells it.
  void restoreSet(const QString& set) {
    {
      admin::RestoreDialog restore(window.get());
      struct WindowReloading : admin::RestoreFollower {
        MainWindow* window = nullptr;
        void filesRestored(const QStringList&) override { window->billTypes().reloadAfterRestore(); }
      } follower;
      follower.window = window.get();
      restore.controller().setFollower(&follower);
      restore.show();
      script->paths.enqueue(set);
      QTest::mouseClick(restore.chooseFolderButton, Qt::LeftButton);
      ASSERT_GT(restore.backupFileList->count(), 0);
      QTest::mouseClick(restore.restoreButton, Qt::LeftButton);
    }
    // The user goes on in the main window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Runs act on the statistics preparation once a save has opened it; a
  // preparation act leaves open is closed, so no test waits on it.
  void whenPreparationOpens(std::function<void(StatisticRolesDialog&)> act, int tries = 300) {
    QTimer::singleShot(10, qApp, [this, act, tries] {
      auto* dialog = qobject_cast<StatisticRolesDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        if (tries > 0) whenPreparationOpens(act, tries - 1);
        return;
      }
      act(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
  }

  QString storedCounter() const {
    auto db = mh::dao::Database::open(dbPath());
    const QString counter =
        db->scalar(QStringLiteral("SELECT NumberCounter FROM zhong WHERE [票据代码]='01-T'")).toString();
    db->close();
    return counter;
  }

  bool asked(const char* part) const {
    for (const QString& m : script->messages())
      if (m.contains(QString::fromUtf8(part))) return true;
    return false;
  }

  RecordEntry* entry = nullptr;
  // Automatic save ticked, no backup.
  admin::ExitChoice exitChoice{.quit = true, .saveFirst = true};
  QList<bool> exitPresets;
};

// A query chosen over a record typed into asks before the blocks show its
// first record: "否" keeps the blocks, the caret and the grid's selection
// (the grid was listed again under the query); "是" shows the first record.
TEST_F(EntryFlowTest, AQueryGivenUpForTheTypingLeavesTheGridSelectingTheRecordShown) {
  openWithRecords(3);
  ConditionSession conditions;
  window->recordPanel().connectRecordToolbar(
      *entry, [&conditions](const BillTemplate& tpl, const QString& db, const RecordQuery& current, QWidget* parent) {
        return conditions.run(tpl, db, current, parent);
      });
  QTableView& grid = window->recordPanel().recordGrid();
  const auto selectedRows = [&grid] {
    QList<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedRows()) rows << index.row();
    return rows;
  };
  PictureBox* conditionButton = mh::testing::controlsOf(*window).recordToolbarButton(RecordToolbarCommand::Condition);
  const auto giveUpAQuery = [&] {
    bool driven = false;
    WhenConditionDialogShows([](ConditionDialog& d) { QTest::mouseClick(d.abandonButton, Qt::LeftButton); }, &driven);
    QTest::mouseClick(conditionButton, Qt::LeftButton);
    EXPECT_TRUE(driven);
  };

  entry->selectGridRow(2);  // record 2
  ASSERT_EQ(entry->currentRecordId(), 2);
  QTest::mouseClick(view(1), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::keyClicks(focused(), QStringLiteral("typed"));
  script->answers.enqueue(Dialogs::Answer::No);
  giveUpAQuery();
  EXPECT_TRUE(asked("尚未保存"));
  EXPECT_EQ(view(1)->text(), "typed");
  EXPECT_EQ(entry->currentRecordId(), 2);
  EXPECT_EQ(selectedRows(), QList<int>{1});
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_TRUE(view(1)->isAncestorOf(focused()));

  script->answers.enqueue(Dialogs::Answer::Yes);
  giveUpAQuery();
  EXPECT_EQ(entry->currentRecordId(), 3);
  EXPECT_EQ(view(1)->text(), "甲3");
  EXPECT_EQ(selectedRows(), QList<int>{0});
  EXPECT_EQ(storedRecords(), QStringList({"1|甲1|乙1", "2|甲2|乙2", "3|甲3|乙3"}));
}

TEST_F(EntryFlowTest, DrawLockAndTypeARecordWithEnterBetweenTheBlocks) {
  addBill(QStringLiteral("01-T"), 210, 99);
  ASSERT_TRUE(openLockedBill());
  window->commands().run(mh::ToolbarCommand::Lock);  // unlock: the attribute panel shows
  ASSERT_FALSE(window->openBill().locked);
  ASSERT_TRUE(window->attributePanel().isVisible());

  // Two blocks drawn with Ctrl+Alt: the grips go around the block just drawn.
  GripSet& grips = *mh::testing::controlsOf(*window).gripSet();
  drag(mh::testing::controlsOf(*window).billCanvas(), {100, 100}, {220, 130}, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(tpl().count(), 1);
  EXPECT_TRUE(grips.grip(mh::Grip::Move)->isVisible());
  const QRect g0 = grips.grip(mh::Grip::Move)->geometry();
  const QRect g5 = grips.grip(mh::Grip::BottomRight)->geometry();
  EXPECT_TRUE(g0.x() < 100 && g0.x() > 85 && g0.y() < 100 && g0.y() > 85) << g0.x() << "," << g0.y();
  EXPECT_TRUE(g5.left() >= 220 && g5.left() < 235 && g5.top() >= 130 && g5.top() < 145) << g5.x() << "," << g5.y();
  drag(mh::testing::controlsOf(*window).billCanvas(), {100, 160}, {220, 190}, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(tpl().count(), 2);
  // Unlocked, the blocks drawn just now refuse typing.
  window->focusBlock(2);
  QTest::keyClick(focused(), Qt::Key_A);
  EXPECT_TRUE(script->messages().contains("已经是字块的解锁状态，录入数据请先锁定"));
  EXPECT_EQ(view(2)->text(), "");

  window->commands().run(mh::ToolbarCommand::Save);  // template save
  ASSERT_FALSE(window->designer().blocksDirty());
  buildRecordDatabase(2);

  // Locked: grips, nudge bar and undo are gone, and a grip drag changes nothing.
  // The focus is on the attribute panel (as after choosing formula sources):
  // hiding the panel hands it to a block while the bill is being locked.
  window->attributePanel().autoModeCombo->setFocus();
  window->commands().run(mh::ToolbarCommand::Lock);
  ASSERT_TRUE(window->openBill().locked);
  for (const Grip g : kGrips) EXPECT_FALSE(grips.grip(g)->isVisible()) << GripIndex(g);
  EXPECT_FALSE(mh::testing::controlsOf(*window).nudgeBar()->isVisible());
  EXPECT_FALSE(mh::testing::controlsOf(*window).undoButton()->isVisible());
  EXPECT_FALSE(view(1)->isSelected());
  EXPECT_FALSE(view(2)->isSelected());
  const QRectF before = tpl().block(window->designer().currentBlock()).rectMm();
  drag(grips.grip(mh::Grip::Move), {4, 4}, {40, 30});
  drag(grips.grip(mh::Grip::BottomRight), {4, 4}, {40, 30});
  EXPECT_EQ(tpl().block(window->designer().currentBlock()).rectMm(), before);
  EXPECT_FALSE(window->designer().blocksDirty());
  EXPECT_FALSE(mh::testing::controlsOf(*window).undoButton()->isVisible());
  window->layoutTools().bars().nudgeCommand(3);
  EXPECT_EQ(tpl().block(window->designer().currentBlock()).rectMm(), before);

  // New record: the keys go to the editor of block 1, Enter moves on.
  window->commands().run(mh::ToolbarCommand::New);
  BlockView* one = view(1);
  BlockView* two = view(2);
  ASSERT_TRUE(one->isAncestorOf(focused()));
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_TRUE(two->isAncestorOf(focused()));
  EXPECT_EQ(one->text(), "abc");
  // Ctrl+Enter is the line break; Tab is no character of a block.
  QTest::keyClicks(focused(), QStringLiteral("x"));
  QTest::keyClick(focused(), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(focused(), QStringLiteral("y"));
  QTest::keyClick(focused(), Qt::Key_Tab);
  EXPECT_EQ(two->text(), "x\ny");
  // Enter on the last block keeps the focus there.
  two->setFocus();
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_TRUE(two->isAncestorOf(focused()));
  EXPECT_EQ(two->text(), "x\ny");

  window->commands().run(mh::ToolbarCommand::Save);  // record save
  ASSERT_EQ(storedRecords().size(), 1);
  EXPECT_EQ(storedRecords().first(), "1|abc|x\ny");
}

TEST_F(EntryFlowTest, RestoreUnderAnOpenBillThenTheExitsAutomaticSaveWritesNothing) {
  openWithRecords(6);
  const QString backup = folder.file(QStringLiteral("backup.dat"));
  entry->releaseRecordDatabase();
  ASSERT_TRUE(QFile::copy(recordDb(), backup));
  const QStringList stored = storedRecords();

  // The restore asks nothing and the blocks keep the record they show.
  restoreRecordDatabase(backup);
  EXPECT_FALSE(asked("尚未保存"));
  EXPECT_EQ(entry->currentRecordId(), 6);
  EXPECT_EQ(view(1)->text(), "甲6");

  // Typed into blank blocks with no record shown: the save (by the exit or
  // the button) writes over no stored record; it asks, and "否" writes
  // nothing and keeps the program open.
  window->billTypes().openBillType(QStringLiteral("01-T"));
  EXPECT_EQ(view(1)->text(), "");
  window->focusBlock(1);
  QTest::keyClicks(focused(), QStringLiteral("new"));
  window->programExit().runExitSequence();
  EXPECT_TRUE(exitPresets.last());
  EXPECT_FALSE(window->isHidden());
  EXPECT_TRUE(asked("不是从已保存的记录中调出的"));
  for (const auto& m : script->shown)
    if (m.text.contains(QStringLiteral("不是从已保存的记录中调出的"))) {
      EXPECT_EQ(m.title, "注意");
      EXPECT_EQ(m.buttons, Dialogs::Buttons::YesNo);
    }
  window->commands().run(mh::ToolbarCommand::Save);
  EXPECT_EQ(storedRecords(), stored);

  // Blank blocks nobody changed: the exit has nothing to save and ends.
  script->answers.enqueue(Dialogs::Answer::Yes);  // give up the typed text
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-T")));
  const qsizetype shown = script->shown.size();
  window->programExit().runExitSequence();
  EXPECT_EQ(script->shown.size(), shown);  // no save ran, so it asked nothing
  EXPECT_FALSE(exitPresets.last());
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(storedRecords(), stored);
}

TEST_F(EntryFlowTest, ASaveAfterARestoreNeverWritesOverAnotherRecord) {
  openWithRecords(5);
  const QString fiveRecords = folder.file(QStringLiteral("five.dat"));
  entry->releaseRecordDatabase();
  ASSERT_TRUE(QFile::copy(recordDb(), fiveRecords));
  const QStringList stored = storedRecords();
  // Record 6 is stored, shown and changed by the user.
  window->commands().run(mh::ToolbarCommand::New);
  window->focusBlock(1);
  QTest::keyClicks(focused(), QStringLiteral("six"));
  window->commands().run(mh::ToolbarCommand::Save);
  ASSERT_EQ(entry->currentRecordId(), 6);
  window->focusBlock(2);
  QTest::keyClicks(focused(), QStringLiteral("changed"));

  // The restored file holds records 1-5; the blocks keep the changes and
  // the grid lists the restored records.
  restoreRecordDatabase(fiveRecords);
  EXPECT_FALSE(asked("尚未保存"));
  EXPECT_EQ(entry->gridModel().recordCount(), 5);
  EXPECT_EQ(view(1)->text(), "six");
  EXPECT_EQ(entry->currentRecordId(), 6);

  // 保存: record 6 is not there; nothing is written over record 5.
  window->commands().run(mh::ToolbarCommand::Save);
  EXPECT_TRUE(asked("ID：6"));
  EXPECT_EQ(storedRecords(), stored);

  // "是" stores it as a record of its own.
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->commands().run(mh::ToolbarCommand::Save);
  const QStringList after = storedRecords();
  ASSERT_EQ(after.size(), 6);
  EXPECT_EQ(after.mid(0, 5), stored);
  EXPECT_EQ(after.last(), "6|six|changed");
}

// Two records took the same ID in turn (a restore set the IDs back): the
// one kept in the blocks over the second restore is never written over the
// restored one, neither by 保存 nor by the exit's automatic save.
TEST_F(EntryFlowTest, ARecordKeptOverARestoreIsNeverWrittenOverTheRecordThatNowHoldsItsId) {
  openWithRecords(5);
  const QString setB0 = folder.file(QStringLiteral("b0.dat"));
  const QString setWithA = folder.file(QStringLiteral("ba.dat"));
  entry->releaseRecordDatabase();
  ASSERT_TRUE(QFile::copy(recordDb(), setB0));
  const auto saveNewRecord = [&](const char* first) {
    window->commands().run(mh::ToolbarCommand::New);
    window->focusBlock(1);
    QTest::keyClicks(focused(), QString::fromUtf8(first));
    window->commands().run(mh::ToolbarCommand::Save);
  };
  saveNewRecord("A");
  ASSERT_EQ(entry->currentRecordId(), 6);
  entry->releaseRecordDatabase();
  ASSERT_TRUE(QFile::copy(recordDb(), setWithA));
  const QStringList withA = storedRecords();
  ASSERT_EQ(withA.last(), "6|A|");

  restoreRecordDatabase(setB0);
  saveNewRecord("B");
  ASSERT_EQ(entry->currentRecordId(), 6);
  window->focusBlock(2);
  QTest::keyClicks(focused(), QStringLiteral("x"));

  // The set with A comes back; the blocks keep B.
  restoreRecordDatabase(setWithA);
  ASSERT_FALSE(asked("尚未保存"));
  EXPECT_EQ(view(1)->text(), "B");
  EXPECT_EQ(entry->gridModel().cellText(1, 2), "A");

  // 保存 and the exit's save both ask; "否" writes nothing.
  const qsizetype before = script->shown.size();
  window->commands().run(mh::ToolbarCommand::Save);
  window->programExit().runExitSequence();
  EXPECT_FALSE(window->isHidden());
  int questions = 0;
  for (qsizetype i = before; i < script->shown.size(); ++i) {
    EXPECT_FALSE(script->shown[i].text.contains(QStringLiteral("成功保存"))) << script->shown[i].text.toStdString();
    questions += script->shown[i].text.contains(QStringLiteral("已被替换或改动"));
  }
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(storedRecords(), withA);

  // "是" stores B as a record of its own; A stays as restored.
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->commands().run(mh::ToolbarCommand::Save);
  EXPECT_EQ(storedRecords(), withA + QStringList{"7|B|x"});
  ASSERT_EQ(entry->currentRecordId(), 7);

  // Its own row, as just saved, is updated without a question.
  const qsizetype saved = script->shown.size();
  window->focusBlock(2);
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focused(), QStringLiteral("y"));
  window->commands().run(mh::ToolbarCommand::Save);
  EXPECT_EQ(storedRecords(), withA + QStringList{"7|B|y"});
  for (qsizetype i = saved; i < script->shown.size(); ++i)
    EXPECT_FALSE(script->shown[i].text.contains(QStringLiteral("新记录保存吗"))) << script->shown[i].text.toStdString();
}

}  // namespace

TEST_F(EntryFlowTest, TheExitsAutomaticSaveReportsOnlyWhenItsOptionsAskForIt) {
  openWithRecords(1);
  // Whether the exit options ask for the report is the exit dialog's answer
  // (reportSave); here the exit sequence's save carries it to record entry.
  const struct {
    bool reportSave;
    const char* typed;
    bool reported;
  } cases[] = {{false, "a", false}, {true, "c", true}};
  for (const auto& c : cases) {
    window->focusBlock(2);
    QTest::keyClicks(focused(), QString::fromUtf8(c.typed));
    ASSERT_TRUE(entry->recordChanged());
    const qsizetype before = script->shown.size();
    window->commands().saveForExit(c.reportSave);
    bool reported = false;
    for (qsizetype i = before; i < script->shown.size(); ++i)
      reported = reported || script->shown[i].text.contains(QStringLiteral("成功保存"));
    EXPECT_EQ(reported, c.reported) << c.typed;
    EXPECT_FALSE(entry->recordChanged()) << c.typed;
  }
  EXPECT_EQ(storedRecords(), QStringList{QStringLiteral("1|甲1|c")});
}

namespace {

TEST_F(EntryFlowTest, TheFirstRecordTypedIntoANewBillTypeTakesTheNumberOnceItsDatabaseIsBuilt) {
  addBill(QStringLiteral("01-T"), 210, 99, {}, QStringLiteral("No.000100"));
  addBlock(QStringLiteral("01-T"), 1, 20, 10, QStringLiteral("C/1/No.000100"));
  addBlock(QStringLiteral("01-T"), 2, 20, 30);
  ASSERT_TRUE(openLockedBill());
  ASSERT_FALSE(QFile::exists(recordDb()));

  // Typed straight into the blocks, no 新增.
  window->focusBlock(2);
  QTest::keyClicks(focused(), QStringLiteral("abc"));

  // The record database template is away at the first confirmation.
  const QString recordTemplate = folder.file(QStringLiteral("data/mhpy_data.dat"));
  ASSERT_TRUE(QFile::rename(recordTemplate, recordTemplate + ".away"));
  bool openAfterFailure = false;
  QString failure;
  whenPreparationOpens([&](StatisticRolesDialog& dialog) {
    auto* confirm = dialog.findChild<QPushButton*>(QStringLiteral("confirmButton"));
    script->answers.enqueue(Dialogs::Answer::Yes);
    QTest::mouseClick(confirm, Qt::LeftButton);
    openAfterFailure = dialog.isVisible();
    if (script->last()->icon == Dialogs::Icon::Critical) failure = script->last()->text;
    QFile::rename(recordTemplate + ".away", recordTemplate);
    script->answers.enqueue(Dialogs::Answer::Yes);
    QTest::mouseClick(confirm, Qt::LeftButton);
  });
  window->commands().run(mh::ToolbarCommand::Save);

  EXPECT_TRUE(openAfterFailure);
  EXPECT_TRUE(failure.contains(QStringLiteral("mhpy_data.dat"))) << failure.toStdString();
  EXPECT_EQ(storedRecords(), QStringList{"1|No.000100|abc"});
  EXPECT_EQ(storedCounter(), "No.000101");
  EXPECT_EQ(view(1)->text(), "No.000100");
  EXPECT_TRUE(script->messages().last().contains(QStringLiteral("号码控制：No.000100")))
      << script->messages().last().toStdString();
}

TEST_F(EntryFlowTest, SavingAnOlderRecordChangesThatRecordAndNoOther) {
  openWithRecords(4);
  // The grid lists the newest first: its third row is record 2.
  QTableView& grid = window->recordPanel().recordGrid();
  const QModelIndex third = grid.model()->index(2, 2);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(third).center());
  ASSERT_EQ(entry->currentRecordId(), 2);
  ASSERT_EQ(view(1)->text(), "甲2");

  window->focusBlock(2);
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focused(), QStringLiteral("new"));
  window->commands().run(mh::ToolbarCommand::Save);

  EXPECT_EQ(storedRecords(), QStringList({"1|甲1|乙1", "2|甲2|new", "3|甲3|乙3", "4|甲4|乙4"}));
}

}  // namespace

// "数据统计属性批量修改！" on a bill type holding records rebuilds its record
// database; the old records are kept as a backup set that "软件恢复" puts
// back, and the closing box says so and where.
TEST_F(EntryFlowTest, TheStatisticsRebuildKeepsTheOldRecordsAsASetTheRestorePutsBack) {
  const QString backups = folder.file(QStringLiteral("backups"));
  ASSERT_TRUE(QDir().mkpath(backups));
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), backups);
  openWithRecords(4);
  const QStringList original{"1|甲1|乙1", "2|甲2|乙2", "3|甲3|乙3", "4|甲4|乙4"};
  ASSERT_EQ(storedRecords(), original);

  script->answers.enqueue(Dialogs::Answer::Yes);  // rebuild the record database?
  script->answers.enqueue(Dialogs::Answer::Yes);  // the roles are set?
  bool confirmed = false;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* roles = QApplication::activeModalWidget();
    ASSERT_NE(roles, nullptr);
    auto* ok = roles->findChild<QPushButton*>(QStringLiteral("confirmButton"));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    confirmed = true;
  });
  window->popupMenus().prepareStatistics();
  ASSERT_TRUE(confirmed);
  // The rebuilt file holds the record on screen alone.
  EXPECT_EQ(storedRecords(), QStringList{"1|甲4|乙4"});

  const QStringList sets = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(sets.size(), 1);
  const QString set = backups + u'/' + sets.first();
  EXPECT_EQ(QDir(set).entryList(QDir::Files, QDir::Name),
            QStringList({QStringLiteral("data_01-T.dat.bak"), BackupManifest::fileName()}));
  ASSERT_NE(script->last(), nullptr);
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Information);
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("关于统计依据的信息已经被软件保存！")))
      << script->last()->text.toStdString();
  EXPECT_TRUE(script->last()->text.contains(QDir::toNativeSeparators(set + QStringLiteral("/data_01-T.dat.bak"))))
      << script->last()->text.toStdString();

  // "软件恢复": choose the set's folder, restore what it lists.
  restoreSet(set);
  EXPECT_EQ(script->last()->text, QStringLiteral("软件恢复工作已经完成，结果如下：\r\n您选择1个，实际成功了1个。"));
  EXPECT_EQ(storedRecords(), original);
}

// Another program is writing into the record database: "数据统计属性批量修改！"
// confirmed says so in the one wording and changes nothing (no backup set is
// left for the restore to offer), and that program's record is kept.
TEST_F(EntryFlowTest, TheStatisticsRebuildLeavesARecordFileAnotherProgramWritesAlone) {
  const QString backups = folder.file(QStringLiteral("backups"));
  ASSERT_TRUE(QDir().mkpath(backups));
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), backups);
  openWithRecords(4);
  mhtest::OtherProgram other(recordDb());
  ASSERT_TRUE(other.run("BEGIN IMMEDIATE; INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('甲5', '乙5');"));

  script->answers.enqueue(Dialogs::Answer::Yes);  // rebuild the record database?
  script->answers.enqueue(Dialogs::Answer::Yes);  // the roles are set?
  QString refusal;
  bool stayedOpen = false;
  QTimer::singleShot(0, qApp, [&] {
    QWidget* roles = QApplication::activeModalWidget();
    ASSERT_NE(roles, nullptr);
    QTest::mouseClick(roles->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
    ASSERT_NE(script->last(), nullptr);
    refusal = script->last()->text;
    stayedOpen = roles->isVisible();
    QTest::mouseClick(roles->findChild<QPushButton*>(QStringLiteral("laterButton")), Qt::LeftButton);
  });
  window->popupMenus().prepareStatistics();
  EXPECT_EQ(refusal, dao::DatabaseInUseText(recordDb()));
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

  ASSERT_TRUE(other.run("COMMIT;"));
  other.end();
  EXPECT_EQ(storedRecords(), QStringList({"1|甲1|乙1", "2|甲2|乙2", "3|甲3|乙3", "4|甲4|乙4", "5|甲5|乙5"}));
}

// The input-history list offers the values of the block and the record it
// opened under, in the locked state. It goes when another block takes the
// focus, when the bill is unlocked (whichever block the designer then
// focuses), and whenever the blocks are given another record or the file is
// listed again: a grid click, 下一条, a batch print's row, a save, a restore,
// 新增. So no entry is ever taken into a record it was not offered for.
TEST_F(EntryFlowTest, TheHistoryListGoesWithTheRecordAndTheStateItOpenedFor) {
  openWithRecords(3);
  window->recordPanel().connectRecordToolbar(*entry, {});
  const QString backup = folder.file(QStringLiteral("backup.dat"));
  entry->releaseRecordDatabase();
  ASSERT_TRUE(QFile::copy(recordDb(), backup));
  QListWidget& list = window->recordPanel().historyList();
  QTableView& grid = window->recordPanel().recordGrid();
  const auto controls = mh::testing::controlsOf(*window);
  const auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
  const auto giveUpTyping = [this] { script->answers.enqueue(Dialogs::Answer::Yes); };
  const struct {
    const char* name;
    int block;  // the block the list opens under
    std::function<void()> act;
  } cases[] = {
      {"another block takes the focus", 1, [&] { QTest::mouseClick(view(2), Qt::LeftButton); }},
      {"解锁, the list under block 1", 1, [&] { click(controls.toolbarButton(ToolbarCommand::Lock)); }},
      {"解锁, the list under block 2", 2, [&] { click(controls.toolbarButton(ToolbarCommand::Lock)); }},
      {"a click on another grid row", 1,
       [&] {
         giveUpTyping();
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
       }},
      {"下一条", 1,
       [&] {
         giveUpTyping();
         click(controls.recordToolbarButton(RecordToolbarCommand::Next));
       }},
      {"a batch print's row", 1, [&] { entry->selectGridRow(3); }},  // as the batch loads each record
      {"a save", 1, [&] { click(controls.toolbarButton(ToolbarCommand::Save)); }},
      {"a restore", 1, [&] { restoreRecordDatabase(backup); }},
      {"新增", 1,
       [&] {
         giveUpTyping();
         click(controls.recordToolbarButton(RecordToolbarCommand::NewRecord));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!window->openBill().locked) {
      if (window->designer().blocksDirty()) script->answers.enqueue(Dialogs::Answer::Yes);  // save the blocks
      click(controls.toolbarButton(ToolbarCommand::Lock));
    }
    ASSERT_TRUE(window->openBill().locked);
    entry->selectGridRow(1);
    // The block emptied, one character typed, then a key that looks it up.
    window->focusBlock(c.block);
    QTest::keyClick(focused(), Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown,
                        c.block == 1 ? QStringLiteral("甲") : QStringLiteral("乙"), Qt::NoModifier);
    QTest::keyClick(focused(), Qt::Key_End);
    ASSERT_TRUE(list.isVisible());
    ASSERT_EQ(list.count(), 3);
    c.act();
    EXPECT_FALSE(list.isVisible());
  }
}

// A block made a photo block in the designer takes its picture at once, with
// no second opening of the bill type: unlocked its box says how to change the
// picture, locked it offers the picker, and the record saved stores it.
TEST_F(EntryFlowTest, APhotoBlockMadeInTheDesignerTakesAPictureBeforeTheBillIsOpenedAgain) {
  addBill(QStringLiteral("01-T"), 210, 99);
  addBlock(QStringLiteral("01-T"), 1, 20, 10);
  addBlock(QStringLiteral("01-T"), 2, 20, 60);
  buildRecordDatabase(2);
  ASSERT_TRUE(openLockedBill());
  window->commands().run(mh::ToolbarCommand::Lock);  // unlock
  ASSERT_FALSE(window->openBill().locked);

  // Block 2 becomes "F.照片(图片)专用" through the auto-mode list's popup.
  window->focusBlock(2);
  QComboBox* modes = window->attributePanel().autoModeCombo;
  modes->showPopup();
  QWidget* list = modes->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
  for (int i = 0; i < 13; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(tpl().block(2).autoMode.text().startsWith(QStringLiteral("F/1/"))) << tpl().block(2).autoMode.text().toStdString();
  window->commands().run(mh::ToolbarCommand::Save);  // template save
  ASSERT_FALSE(window->designer().blocksDirty());
  auto* box = mh::testing::controlsOf(*window).billCanvas()->findChild<QWidget*>(QStringLiteral("photoBox(1)"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());

  script->shown.clear();
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(script->messages(), QStringList{"切换至锁定状态后再双击更换图片！"});

  window->commands().run(mh::ToolbarCommand::Lock);  // lock
  ASSERT_TRUE(window->openBill().locked);
  window->commands().run(mh::ToolbarCommand::New);  // new record
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::green);
  const QString path = folder.file(QStringLiteral("章.jpg"));
  ASSERT_TRUE(picture.save(path, "JPG"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  script->shown.clear();
  script->paths.enqueue(path);
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].title, "请选择一个图片或照片");

  script->answers.enqueue(Dialogs::Answer::Ok);  // 确定: keep the photo changes
  window->commands().run(mh::ToolbarCommand::Save);  // record save
  ASSERT_EQ(storedRecords(), QStringList{"1|abc|"});
  auto db = dao::Database::open(recordDb());
  const auto photos =
      db->query(QStringLiteral("SELECT [票据记录号], [字段号], PhotoPicture FROM photo")).readAll();
  db->close();
  ASSERT_EQ(photos.size(), 1) << script->messages().join(u'|').toStdString();
  EXPECT_EQ(photos[0][0].toString(), "1");
  EXPECT_EQ(photos[0][1].toString(), "2");
  EXPECT_EQ(photos[0][2].toByteArray(), bytes);
}

// The number block is passed over while a record is typed ("A" stands in
// it); once the save has given it its number, the number is what it shows.
TEST_F(EntryFlowTest, AfterASaveTheNumberBlockShowsItsNumberNotThePassOverMark) {
  addBill(QStringLiteral("01-T"), 210, 99, {}, QStringLiteral("No.000100"));
  addBlock(QStringLiteral("01-T"), 1, 20, 10);
  addBlock(QStringLiteral("01-T"), 2, 20, 30, QStringLiteral("C/1/No.000100"));
  buildRecordDatabase(2);
  ASSERT_TRUE(openLockedBill());

  window->commands().run(mh::ToolbarCommand::New);  // new record
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(view(2)->text(), "No.000100");
  EXPECT_FALSE(view(2)->showsPassOverMark());
  window->commands().run(mh::ToolbarCommand::Save);  // record save
  ASSERT_EQ(storedRecords(), QStringList{"1|abc|No.000100"});
  EXPECT_EQ(view(2)->text(), "No.000100");
  EXPECT_FALSE(view(2)->showsPassOverMark());
}

// The record grid fills the record panel under its toolbar, at the window's
// size and after it changes.
TEST_F(EntryFlowTest, TheRecordGridFillsThePanelUnderItsToolbar) {
  openWithRecords(30);
  QTableView& grid = window->recordPanel().recordGrid();
  const QWidget* panel = mh::testing::controlsOf(*window).recordPanel();
  for (QSize size : {QSize(1280, 900), QSize(1280, 1010), QSize(1300, 947)}) {
    window->resize(size);
    QApplication::processEvents();
    EXPECT_EQ(grid.geometry(), QRect(0, 36, panel->width(), panel->height() - 36)) << size.height();
  }
}

namespace {

// A bill type with a text block and two photo blocks under it, locked, with
// its record database built.
class PhotoEntryFlowTest : public EntryFlowTest {
 protected:
  void openWithPhotoBlocks() {
    addBill(QStringLiteral("01-T"), 210, 99);
    addBlock(QStringLiteral("01-T"), 1, 20, 10);
    addBlock(QStringLiteral("01-T"), 2, 20, 30, QStringLiteral("F/1/20261213120000111111"));
    addBlock(QStringLiteral("01-T"), 3, 80, 30, QStringLiteral("F/1/20261213120000222222"));
    buildRecordDatabase(3);
    ASSERT_TRUE(openLockedBill());
    QApplication::processEvents();
  }

  // What the user double-clicks: the widget the canvas shows just under block n.
  QWidget* widgetUnderBlock(int n) {
    const QRect block = view(n)->geometry();
    return mh::testing::controlsOf(*window).billCanvas()->childAt(block.left() + 5, block.bottom() + 6);
  }

  // A 40x20 picture of one colour, in the format its name ends with.
  QString writePicture(const char* name, Qt::GlobalColor colour = Qt::green) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.file(QString::fromUtf8(name));
    EXPECT_TRUE(picture.save(path));
    return path;
  }

  // The photo confirmations the saves since `from` asked.
  QStringList photoQuestions(qsizetype from = 0) const {
    QStringList asked;
    for (qsizetype i = from; i < script->shown.size(); ++i)
      if (script->shown[i].text.startsWith(QStringLiteral("已选择图片或照片"))) asked << script->shown[i].text;
    return asked;
  }

  // Block n takes the auto mode at index `item` of the panel's list, chosen
  // with the keys in its popup, in the unlocked state.
  void chooseAutoMode(int n, int item) {
    window->focusBlock(n);
    QComboBox* modes = window->attributePanel().autoModeCombo;
    const int from = modes->currentIndex();
    modes->showPopup();
    QWidget* list = modes->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    for (int i = from; i < item; ++i) QTest::keyClick(list, Qt::Key_Down);
    for (int i = from; i > item; --i) QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
  }

  // The photo rows of the record database as "record|block".
  QStringList photoRows() const {
    auto db = dao::Database::open(recordDb());
    QStringList rows;
    for (const QVariantList& r :
         db->query(QStringLiteral("SELECT [票据记录号], [字段号] FROM photo ORDER BY ID")).readAll())
      rows << r[0].toString() + u'|' + r[1].toString();
    db->close();
    return rows;
  }

  // Pixels of photo box k as the screen shows it that are plainly red.
  int redPixelsOfBox(int k) {
    auto* box = mh::testing::controlsOf(*window).billCanvas()->findChild<QWidget*>(QStringLiteral("photoBox(%1)").arg(k));
    if (!box) return -1;
    const QImage shown = box->grab().toImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (const QColor c = shown.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60) ++n;
    return n;
  }
};

// Opened again after a restore, the photo boxes the canvas shows are the
// ones that answer the double click, in the unlocked state and after locking
// again.
TEST_F(PhotoEntryFlowTest, ThePhotoBoxesOfABillOpenedAgainByARestoreAnswerTheDoubleClick) {
  openWithPhotoBlocks();
  const QString backup = folder.file(QStringLiteral("backup.dat"));
  entry->releaseRecordDatabase();
  ASSERT_TRUE(QFile::copy(recordDb(), backup));
  restoreRecordDatabase(backup);
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-T")));

  window->commands().run(ToolbarCommand::Lock);  // unlock
  ASSERT_FALSE(window->openBill().locked);
  QWidget* box = widgetUnderBlock(2);
  ASSERT_NE(box, nullptr);
  script->shown.clear();
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(script->messages(), QStringList{"切换至锁定状态后再双击更换图片！"});

  window->commands().run(ToolbarCommand::Lock);  // lock
  ASSERT_TRUE(window->openBill().locked);
  const QString path = writePicture("章.jpg");
  script->shown.clear();
  script->paths.enqueue(path);
  QTest::mouseDClick(widgetUnderBlock(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].title, "请选择一个图片或照片");
  // The picture is drawn in the box the user sees: 40x20 fitted to its width.
  QWidget* shown = widgetUnderBlock(2);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->height() * 2, shown->width()) << shown->width() << "x" << shown->height();
}

// "双击加载图片！" is written only over an empty box: a record's picture stays
// clean after unlocking, a nudge, the undo, another block's mode change and
// locking again, and the box keeps the picture's proportions.
TEST_F(PhotoEntryFlowTest, TheLoadNoticeStaysOffABoxThatShowsAPicture) {
  openWithPhotoBlocks();
  auto* box = qobject_cast<mh::PictureBox*>(widgetUnderBlock(2));
  ASSERT_NE(box, nullptr);
  // Ink of the notice: the dark pixels (the green picture has none).
  auto noticeInk = [&] {
    const QImage shown = box->image();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (QColor(shown.pixel(x, y)).green() < 100) ++dark;
    return dark;
  };
  ASSERT_GT(noticeInk(), 0);  // empty: the notice is there
  script->paths.enqueue(writePicture("章.jpg"));
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(box->height() * 2, box->width());
  EXPECT_EQ(noticeInk(), 0);

  window->commands().run(ToolbarCommand::Lock);  // unlock
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_EQ(noticeInk(), 0) << "unlocked";
  window->focusBlock(2);
  window->layoutTools().bars().nudgeCommand(4);  // one millimetre to the right
  EXPECT_EQ(noticeInk(), 0) << "nudged";
  window->layoutTools().undo().undoClicked();
  EXPECT_EQ(noticeInk(), 0) << "undone";
  window->designer().chooseBlock(3);
  window->designer().chooseAutoMode(0);  // block 3 is no photo block any more
  EXPECT_EQ(noticeInk(), 0) << "mode changed";
  EXPECT_EQ(box->height() * 2, box->width());
  script->answers.enqueue(Dialogs::Answer::Yes);  // save the blocks and lock
  window->commands().run(ToolbarCommand::Lock);
  ASSERT_TRUE(window->openBill().locked);
  EXPECT_EQ(noticeInk(), 0) << "locked";
}

// Every save of a bill with photo boxes asks about the pictures and lists
// every box with what it shows, also when nothing was chosen.
TEST_F(PhotoEntryFlowTest, EverySaveListsEveryPhotoBox) {
  openWithPhotoBlocks();
  window->commands().run(ToolbarCommand::New);
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  window->commands().run(ToolbarCommand::Save);
  ASSERT_EQ(storedRecords(), QStringList{"1|abc|"});
  EXPECT_EQ(photoQuestions(), QStringList{QStringLiteral("已选择图片或照片：\r\n字块2 第1图片：（无）\r\n字块3 第2图片：（无）")});

  // A picture for block 3's box: listed by its path, in the confirmation's
  // own window. 以后再说 stores the record without it.
  const QString path = writePicture("照片.jpg");
  script->paths.enqueue(path);
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  const qsizetype before = script->shown.size();
  QVector<QStringList> listed;
  const auto answerWith = [&](const char* button) {
    script->windowActs.enqueue([&listed, button](QDialog& window) {
      window.show();
      auto* grid = window.findChild<QTableWidget*>(QStringLiteral("photoGrid"));
      for (int r = 0; grid && r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) cells << grid->item(r, c)->text();
        listed << cells;
      }
      QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
      return window.result() == QDialog::Accepted;
    });
  };
  const auto photos = [this] {
    auto db = dao::Database::open(recordDb());
    const auto rows = db->query(QStringLiteral("SELECT [票据记录号], [字段号] FROM photo")).readAll();
    db->close();
    return rows;
  };
  answerWith("laterButton");
  window->commands().run(ToolbarCommand::Save);
  EXPECT_EQ(photoQuestions(before), QStringList{QStringLiteral("已选择图片或照片：\r\n字块2 第1图片：（无）\r\n字块3 第2图片：") +
                                                QDir::toNativeSeparators(path)});
  ASSERT_EQ(storedRecords(), QStringList({"1|abc|"}));
  EXPECT_TRUE(photos().empty());
  // The buffer's second row, box 2 under block 3, of record 1 on screen.
  const QStringList row{"2", "01-T", "1", "3", "2", "20261213120000222222", QDir::toNativeSeparators(path)};
  EXPECT_EQ(listed, (QVector<QStringList>{{"1", "01-T", "1", "2", "1", "20261213120000111111", ""}, row}));

  // Chosen again, 确定 stores it with the record shown.
  listed.clear();
  script->paths.enqueue(path);
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  answerWith("okButton");
  window->commands().run(ToolbarCommand::Save);
  ASSERT_EQ(listed.size(), 2);
  const auto stored = photos();
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0][0].toString(), "1");
  EXPECT_EQ(stored[0][1].toString(), "3");
  EXPECT_TRUE(script->windowActs.isEmpty());
}

// Another program changes the shown record's row while the photo question
// is open: the save finds the row changed in the transaction that would
// write it and asks; "否" writes nothing and reports no save, "是" stores the
// blocks as a record of their own, with the next number, which the number
// block then shows.
TEST_F(PhotoEntryFlowTest, ARowChangedWhileThePhotoQuestionIsOpenIsNeverWrittenOver) {
  addBill(QStringLiteral("01-T"), 210, 99, {}, QStringLiteral("K0001"));
  addBlock(QStringLiteral("01-T"), 1, 20, 10, QStringLiteral("C/1/K0001"));
  addBlock(QStringLiteral("01-T"), 2, 20, 30);
  addBlock(QStringLiteral("01-T"), 3, 80, 30, QStringLiteral("F/1/20261213120000111111"));
  buildRecordDatabase(3);
  ASSERT_TRUE(openLockedBill());
  for (const char* text : {"a", "b"}) {
    window->commands().run(ToolbarCommand::New);
    window->focusBlock(2);
    QTest::keyClicks(focused(), QString::fromUtf8(text));
    window->commands().run(ToolbarCommand::Save);
  }
  ASSERT_EQ(storedRecords(), (QStringList{"1|K0001|a", "2|K0002|b"}));
  ASSERT_EQ(entry->currentRecordId(), 2);

  // Record 2 changed in the blocks, with a picture chosen for it.
  window->focusBlock(2);
  QTest::keyClick(focused(), Qt::Key_End);
  QTest::keyClicks(focused(), QStringLiteral("x"));
  script->paths.enqueue(writePicture("章.jpg"));
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  bool changedUnderneath = false;
  script->whileShown = [&](const ScriptedDialogs::Shown& m) {
    if (changedUnderneath || !m.text.startsWith(QStringLiteral("已选择图片或照片"))) return;
    mhtest::OtherProgram other(recordDb());
    changedUnderneath = other.run("UPDATE pj_rec SET [第2列]='elsewhere' WHERE ID=2;");
  };

  const qsizetype before = script->shown.size();
  script->answers.enqueue(Dialogs::Answer::Ok);  // 确定: the picture
  script->answers.enqueue(Dialogs::Answer::No);  // not as a new record
  window->commands().run(ToolbarCommand::Save);
  ASSERT_TRUE(changedUnderneath);
  EXPECT_EQ(storedRecords(), (QStringList{"1|K0001|a", "2|K0002|elsewhere"}));
  EXPECT_EQ(photoRows(), QStringList{});
  QStringList said;
  for (qsizetype i = before; i < script->shown.size(); ++i) said << script->shown[i].text;
  ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
  EXPECT_TRUE(said[1].contains(QStringLiteral("ID：2")) && said[1].contains(QStringLiteral("已被替换或改动")) &&
              said[1].endsWith(QStringLiteral("要把它作为一条新记录保存吗？")))
      << said[1].toStdString();
  EXPECT_EQ(view(1)->text(), "K0002");
  EXPECT_TRUE(entry->recordChanged());

  // "是": a record of its own, numbered as every new record is.
  script->answers.enqueue(Dialogs::Answer::Ok);
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->commands().run(ToolbarCommand::Save);
  EXPECT_EQ(storedRecords(), (QStringList{"1|K0001|a", "2|K0002|elsewhere", "3|K0003|bx"}));
  EXPECT_EQ(photoRows(), QStringList{"3|3"});
  EXPECT_EQ(view(1)->text(), "K0003");
  EXPECT_EQ(storedCounter(), "K0004");
  EXPECT_EQ(entry->currentRecordId(), 3);
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("【成功保存1】"))) << script->last()->text.toStdString();
}

// "Save as a new record" after another program changed the shown record's
// row keeps every picture the screen showed: the stored one copied, the one
// chosen since stored.
TEST_F(PhotoEntryFlowTest, ARecordSavedAsNewKeepsEveryPictureTheScreenShowed) {
  openWithPhotoBlocks();
  window->commands().run(ToolbarCommand::New);
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  script->paths.enqueue(writePicture("旧.jpg"));
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  script->answers.enqueue(Dialogs::Answer::Ok);
  window->commands().run(ToolbarCommand::Save);
  ASSERT_EQ(storedRecords(), QStringList{"1|abc|"});
  ASSERT_EQ(photoRows(), QStringList{"1|3"});

  // Record 1 on screen: typed into, a new picture for block 2's box, and the
  // row changed by another program while the photo question is open.
  window->focusBlock(1);
  QTest::keyClick(focused(), Qt::Key_End);
  QTest::keyClicks(focused(), QStringLiteral("x"));
  const QString chosen = writePicture("新.png", Qt::red);
  script->paths.enqueue(chosen);
  QWidget* box1 = mh::testing::controlsOf(*window).billCanvas()->findChild<QWidget*>(QStringLiteral("photoBox(1)"));
  ASSERT_NE(box1, nullptr);
  QTest::mouseDClick(box1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_TRUE(script->paths.isEmpty());
  bool changedUnderneath = false;
  script->whileShown = [&](const ScriptedDialogs::Shown& m) {
    if (changedUnderneath || !m.text.startsWith(QStringLiteral("已选择图片或照片"))) return;
    mhtest::OtherProgram other(recordDb());
    changedUnderneath = other.run("UPDATE pj_rec SET [第1列]='elsewhere' WHERE ID=1;");
  };
  script->answers.enqueue(Dialogs::Answer::Ok);   // 确定: the pictures
  script->answers.enqueue(Dialogs::Answer::Yes);  // as a new record
  window->commands().run(ToolbarCommand::Save);
  ASSERT_TRUE(changedUnderneath);
  EXPECT_EQ(storedRecords(), (QStringList{"1|elsewhere|", "2|abcx|"}));

  // Read back with plain SQL: record 2 has both pictures, block 3's the
  // same bytes as record 1's, block 2's the file chosen.
  QFile chosenFile(chosen);
  ASSERT_TRUE(chosenFile.open(QIODevice::ReadOnly));
  const QByteArray chosenBytes = chosenFile.readAll();
  auto db = dao::Database::open(recordDb());
  const auto picture = [&](int record, int block) {
    return db->scalar(QStringLiteral("SELECT PhotoPicture FROM photo WHERE [票据记录号]=? AND [字段号]=?"),
                      {QString::number(record), QString::number(block)})
        .toByteArray();
  };
  const QByteArray kept = picture(1, 3);
  ASSERT_FALSE(kept.isEmpty());
  EXPECT_EQ(picture(2, 3), kept);
  EXPECT_EQ(picture(2, 2), chosenBytes);
  EXPECT_TRUE(picture(1, 2).isEmpty());  // the record written over by the other program keeps its own
  db->close();
  EXPECT_EQ(entry->currentRecordId(), 2);
  // Both boxes show their pictures: no load notice, block 2's red.
  EXPECT_GT(redPixelsOfBox(1), 0);
  auto* keptBox = qobject_cast<mh::PictureBox*>(widgetUnderBlock(3));
  ASSERT_NE(keptBox, nullptr);
  EXPECT_EQ(keptBox->height() * 2, keptBox->width());  // the 40x20 picture, not the empty frame
}

// "数据统计属性批量修改！" rebuilds the record database with the record on
// screen saved as every record is: a new record with the picture chosen for
// it, then that record (now stored, its picture with it) changed and rebuilt
// again. Each time the file holds the record and its picture, the box goes
// on showing it, and the closing box names the save.
TEST_F(PhotoEntryFlowTest, TheStatisticsRebuildKeepsThePicturesOfTheRecordOnScreen) {
  const QString backups = folder.file(QStringLiteral("backups"));
  ASSERT_TRUE(QDir().mkpath(backups));
  WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("备份目录"), backups);
  openWithPhotoBlocks();
  window->commands().run(ToolbarCommand::New);
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  const QString chosen = writePicture("红.png", Qt::red);
  script->paths.enqueue(chosen);
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_GT(redPixelsOfBox(2), 0);
  QFile chosenFile(chosen);
  ASSERT_TRUE(chosenFile.open(QIODevice::ReadOnly));
  const QByteArray chosenBytes = chosenFile.readAll();
  const auto storedPictures = [this] {
    auto db = dao::Database::open(recordDb());
    const auto rows =
        db->query(QStringLiteral("SELECT [票据记录号], [字段号], PhotoPicture FROM photo ORDER BY ID")).readAll();
    db->close();
    return rows;
  };

  for (const char* typed : {"abc", "abcx"}) {
    SCOPED_TRACE(typed);
    script->answers.enqueue(Dialogs::Answer::Yes);  // rebuild the record database?
    script->answers.enqueue(Dialogs::Answer::Ok);   // 确定: the pictures
    script->answers.enqueue(Dialogs::Answer::Yes);  // the roles are set?
    bool confirmed = false;
    whenPreparationOpens([&](StatisticRolesDialog& roles) {
      QTest::mouseClick(roles.findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
      confirmed = true;
    });
    window->popupMenus().prepareStatistics();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(storedRecords(), QStringList{QStringLiteral("1|%1|").arg(QString::fromUtf8(typed))});
    const auto pictures = storedPictures();
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0][0].toString(), "1");
    EXPECT_EQ(pictures[0][1].toString(), "3");
    EXPECT_EQ(pictures[0][2].toByteArray(), chosenBytes);
    EXPECT_EQ(entry->currentRecordId(), 1);
    EXPECT_GT(redPixelsOfBox(2), 0);
    ASSERT_NE(script->last(), nullptr);
    EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("关于统计依据的信息已经被软件保存！")))
        << script->last()->text.toStdString();
    EXPECT_TRUE(script->last()->text.contains(QStringLiteral("【成功保存1】"))) << script->last()->text.toStdString();

    // The stored record, changed, once the window has the keys again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->focusBlock(1);
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClicks(focused(), QStringLiteral("x"));
  }
}

// A photo box hidden by the designer (its block is no photo block any more)
// is asked about once: confirmed, its stored picture goes with the save, and
// later saves, the exit's quiet one included, list the other box only.
TEST_F(PhotoEntryFlowTest, AConfirmedPhotoRemovalIsNotAskedAgain) {
  openWithPhotoBlocks();
  window->commands().run(ToolbarCommand::New);
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  script->paths.enqueue(writePicture("章.jpg"));
  QTest::mouseDClick(widgetUnderBlock(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  script->answers.enqueue(Dialogs::Answer::Ok);
  window->commands().run(ToolbarCommand::Save);
  ASSERT_EQ(photoRows(), QStringList{"1|2"});

  window->commands().run(ToolbarCommand::Lock);  // unlock
  chooseAutoMode(2, 0);  // "0.无自动"
  ASSERT_FALSE(tpl().block(2).isPhoto());
  window->commands().run(ToolbarCommand::Save);  // the template
  window->commands().run(ToolbarCommand::Lock);  // lock
  ASSERT_TRUE(window->openBill().locked);

  qsizetype before = script->shown.size();
  script->answers.enqueue(Dialogs::Answer::Ok);
  window->focusBlock(1);
  QTest::keyClick(focused(), Qt::Key_End);
  QTest::keyClicks(focused(), QStringLiteral("d"));
  window->commands().run(ToolbarCommand::Save);
  const QString otherBox = QStringLiteral("已选择图片或照片：\r\n字块3 第2图片：（无）");
  EXPECT_EQ(photoQuestions(before), QStringList{otherBox + QStringLiteral("\r\n字块2 第已取消图片：（无）")});
  EXPECT_EQ(photoRows(), QStringList{});

  before = script->shown.size();
  window->focusBlock(1);
  QTest::keyClick(focused(), Qt::Key_End);
  QTest::keyClicks(focused(), QStringLiteral("e"));
  window->commands().run(ToolbarCommand::Save);
  EXPECT_EQ(photoQuestions(before), QStringList{otherBox});
  EXPECT_EQ(storedRecords().value(0).section(u'|', 1, 1), "abcde");

  before = script->shown.size();
  window->focusBlock(1);
  QTest::keyClick(focused(), Qt::Key_End);
  QTest::keyClicks(focused(), QStringLiteral("f"));
  window->commands().saveForExit(false);
  EXPECT_EQ(script->shown.size(), before + 1) << script->messages().join(u'|').toStdString();
  EXPECT_EQ(photoQuestions(before), QStringList{otherBox});
  EXPECT_EQ(storedRecords().value(0).section(u'|', 1, 1), "abcdef");
}

// A confirmed save removes the hidden photo boxes: the next block given "F"
// takes the number after the highest box still there (the removed highest
// number again, never a removed lower one), the removed box is not listed
// again and its block's picture is gone from the file. Declined, the hidden
// box keeps its number and its picture, and is listed again.
struct PhotoBoxRemovalCase {
  int hiddenBlock;               // blocks 2 and 3 have boxes 1 and 2
  bool confirmed;                // 确定, else 以后再说
  const char* rowsAfterHiding;   // the photo rows as "record|block"
  int newBox;                    // the number block 1 takes with "F"
  const char* cancelledListed;   // what the next confirmation lists after block 1's picture
  const char* rowsAtEnd;
  const char* keptListed;        // the other box, which every confirmation lists first
};

void PrintTo(const PhotoBoxRemovalCase& c, std::ostream* os) {
  *os << "block " << c.hiddenBlock << " left the photo mode, " << (c.confirmed ? "确定" : "以后再说");
}

class PhotoBoxRemovalTest : public PhotoEntryFlowTest, public ::testing::WithParamInterface<PhotoBoxRemovalCase> {
 protected:
  QWidget* boxNamed(int k) {
    return mh::testing::controlsOf(*window).billCanvas()->findChild<QWidget*>(QStringLiteral("photoBox(%1)").arg(k));
  }
  // The next confirmation is answered by a click on its own button.
  void answerWith(const char* button) {
    script->windowActs.enqueue([button](QDialog& confirmation) {
      confirmation.show();
      QTest::mouseClick(confirmation.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
      return confirmation.result() == QDialog::Accepted;
    });
  }
  // Block n takes the mode the list's item starting with key names, the
  // template is saved and the bill locked again.
  void giveMode(int n, const char* key) {
    window->commands().run(ToolbarCommand::Lock);  // unlock
    window->designer().chooseBlock(n);
    ASSERT_TRUE(gestures::pickFromList(window->attributePanel().autoModeCombo, QString::fromLatin1(key)));
    window->commands().run(ToolbarCommand::Save);  // the template
    window->commands().run(ToolbarCommand::Lock);  // lock
    ASSERT_TRUE(window->openBill().locked);
  }
  void typeAndSave(const char* text) {
    window->focusBlock(1);
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClicks(focused(), QString::fromUtf8(text));
    window->commands().run(ToolbarCommand::Save);
  }
};

TEST_P(PhotoBoxRemovalTest, AConfirmedSaveRemovesTheHiddenPhotoBoxes) {
  const PhotoBoxRemovalCase& c = GetParam();
  openWithPhotoBlocks();
  // Record 1 with a picture in both boxes.
  window->commands().run(ToolbarCommand::New);
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  script->paths.enqueue(writePicture("甲.jpg"));
  QTest::mouseDClick(widgetUnderBlock(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  script->paths.enqueue(writePicture("乙.jpg"));
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  answerWith("okButton");
  typeAndSave("");
  ASSERT_EQ(photoRows(), (QStringList{"1|2", "1|3"}));

  const int hiddenBox = c.hiddenBlock - 1;
  giveMode(c.hiddenBlock, "0");
  ASSERT_NE(boxNamed(hiddenBox), nullptr);
  ASSERT_TRUE(boxNamed(hiddenBox)->isHidden());
  qsizetype before = script->shown.size();
  answerWith(c.confirmed ? "okButton" : "laterButton");
  typeAndSave("d");
  const QString listedFirst = QStringLiteral("已选择图片或照片：\r\n") + QString::fromUtf8(c.keptListed);
  EXPECT_EQ(photoQuestions(before),
            QStringList{listedFirst + QStringLiteral("\r\n字块%1 第已取消图片：（无）").arg(c.hiddenBlock)});
  EXPECT_EQ(photoRows(), QString::fromUtf8(c.rowsAfterHiding).split(u' '));
  EXPECT_EQ(boxNamed(hiddenBox) == nullptr, c.confirmed) << "the hidden box's widget";

  giveMode(1, "F");
  ASSERT_TRUE(tpl().block(1).isPhoto());
  EXPECT_EQ(tpl().photoIndexOf(1), c.newBox);
  QWidget* newBox = boxNamed(c.newBox);
  ASSERT_NE(newBox, nullptr);
  EXPECT_EQ(widgetUnderBlock(1), newBox);
  const QString path = writePicture("丙.jpg");
  script->paths.enqueue(path);
  QTest::mouseDClick(newBox, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  before = script->shown.size();
  answerWith("okButton");
  typeAndSave("e");
  EXPECT_EQ(photoQuestions(before),
            QStringList{listedFirst + QStringLiteral("\r\n字块1 第%1图片：").arg(c.newBox) +
                        QDir::toNativeSeparators(path) + QString::fromUtf8(c.cancelledListed)});
  EXPECT_EQ(photoRows(), QString::fromUtf8(c.rowsAtEnd).split(u' '));
  EXPECT_TRUE(script->windowActs.isEmpty());
  // No hidden box is left: a further save lists the two boxes there.
  before = script->shown.size();
  typeAndSave("f");
  EXPECT_EQ(photoQuestions(before),
            QStringList{listedFirst + QStringLiteral("\r\n字块1 第%1图片：延用原有图片").arg(c.newBox)});
  // The typing goes where the focus goes: once block 1 is a photo block,
  // the focus passes on to block 2 when that block left the photo mode.
  EXPECT_EQ(storedRecords().value(0), c.hiddenBlock == 2 ? "1|abcd|ef" : "1|abcdef|");
}

INSTANTIATE_TEST_SUITE_P(
    HiddenBoxes, PhotoBoxRemovalTest,
    ::testing::Values(PhotoBoxRemovalCase{3, true, "1|2", 2, "", "1|2 1|1", "字块2 第1图片：延用原有图片"},
                      PhotoBoxRemovalCase{2, true, "1|3", 3, "", "1|3 1|1", "字块3 第2图片：延用原有图片"},
                      PhotoBoxRemovalCase{3, false, "1|2 1|3", 3, "\r\n字块3 第已取消图片：（无）", "1|2 1|1",
                                          "字块2 第1图片：延用原有图片"}),
    [](const ::testing::TestParamInfo<PhotoBoxRemovalCase>& info) {
      return std::string("Box") + std::to_string(info.param.hiddenBlock - 1) +
             (info.param.confirmed ? "HiddenAndConfirmed" : "HiddenAndDeclined");
    });

// The canvas shows the shown record's pictures only: a record without a
// picture keeps its empty box through the template's changes (a block made a
// photo block, a photo block resized, the template saved, locked again),
// however the bill type's first stored picture belongs to another record.
TEST_F(PhotoEntryFlowTest, ARecordWithoutPictureShowsNoOtherRecordsPictureAfterTheTemplateChanges) {
  addBill(QStringLiteral("01-T"), 210, 99);
  addBlock(QStringLiteral("01-T"), 1, 20, 10);
  addBlock(QStringLiteral("01-T"), 2, 20, 30, QStringLiteral("F/1/20261213120000111111"));
  buildRecordDatabase(2);
  {
    BillTemplate stored = BillTemplateStore(dbPath()).load(QStringLiteral("01-T"));
    RecordStore store(recordDb(), QStringLiteral("01-T"));
    RecordWriter(store).save(stored, BillRecord{0, {QStringLiteral("r1"), QString()}});
    QImage red(80, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(red.save(&buffer, "JPG"));
    RecordWriter(store).save(stored, BillRecord{1, {QStringLiteral("r1"), QString()}},
               {PhotoChange{PhotoChange::Action::Store, 2, 1, QStringLiteral("20261213120000111111"), jpeg}});
    RecordWriter(store).save(stored, BillRecord{0, {QStringLiteral("r2"), QString()}});
  }
  ASSERT_TRUE(openLockedBill());
  entry->reloadGrid();  // the newest record shown, as the tree shows it
  window->recordPanel().recordGrid().selectRow(0);
  QApplication::processEvents();
  ASSERT_EQ(entry->currentRecordId(), 2);
  EXPECT_EQ(redPixelsOfBox(1), 0);

  window->commands().run(ToolbarCommand::Lock);  // unlock
  window->commands().run(ToolbarCommand::New);   // a new block
  ASSERT_EQ(tpl().count(), 3);
  chooseAutoMode(3, 13);  // "F.照片(图片)专用"
  ASSERT_TRUE(tpl().block(3).isPhoto());
  EXPECT_EQ(redPixelsOfBox(1), 0) << "block 3 made a photo block";
  window->focusBlock(2);
  QLineEdit* width = window->attributePanel().widthEdit;
  width->selectAll();
  QTest::keyClicks(width, QStringLiteral("30"));
  ASSERT_DOUBLE_EQ(tpl().block(2).width.mm(), 30);
  EXPECT_EQ(redPixelsOfBox(1), 0) << "block 2 resized";
  QWidget* grip = mh::testing::controlsOf(*window).gripSet()->grip(mh::Grip::Move);
  ASSERT_FALSE(grip->isHidden());
  drag(grip, {4, 4}, {4 + 10, 4});
  ASSERT_GT(tpl().block(2).left.mm(), 20);
  EXPECT_EQ(redPixelsOfBox(1), 0) << "block 2 dragged by a grip";
  window->commands().run(ToolbarCommand::Save);  // the template
  window->commands().run(ToolbarCommand::Lock);  // lock
  QApplication::processEvents();
  EXPECT_EQ(redPixelsOfBox(1), 0) << "saved and locked";
  EXPECT_EQ(redPixelsOfBox(2), 0);

  // Record 1 shows its own picture, and keeps it through a resize.
  window->recordPanel().recordGrid().selectRow(1);
  ASSERT_EQ(entry->currentRecordId(), 1);
  EXPECT_GT(redPixelsOfBox(1), 100);
  window->commands().run(ToolbarCommand::Lock);  // unlock
  window->focusBlock(2);
  width->selectAll();
  QTest::keyClicks(width, QStringLiteral("40"));
  EXPECT_GT(redPixelsOfBox(1), 100);
  EXPECT_EQ(redPixelsOfBox(2), 0);
}

// Boxes made in the designer take the next number, a box whose block left
// the photo mode keeps its own; the pictures are stored by block all the
// same, and the bill opened again, numbered in block order, shows each
// block its own picture.
TEST_F(PhotoEntryFlowTest, PicturesFollowTheirBlocksWhateverNumberTheBoxesHave) {
  openWithPhotoBlocks();
  window->commands().run(ToolbarCommand::Lock);  // unlock
  ASSERT_FALSE(window->openBill().locked);
  const auto giveMode = [&](int n, const char* key) {
    window->designer().chooseBlock(n);
    ASSERT_EQ(window->designer().currentBlock(), n);
    ASSERT_TRUE(gestures::pickFromList(window->attributePanel().autoModeCombo, QString::fromLatin1(key)));
  };
  giveMode(2, "0");  // box 1 hidden
  giveMode(1, "F");  // box 3
  ASSERT_TRUE(window->openBill().tpl.block(1).isPhoto());
  script->answers.enqueue(Dialogs::Answer::Yes);  // save the blocks and lock
  window->commands().run(ToolbarCommand::Lock);
  ASSERT_TRUE(window->openBill().locked);

  window->commands().run(ToolbarCommand::New);
  QTest::mouseClick(view(2), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  const auto picture = [&](const char* name, Qt::GlobalColor colour) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder.file(QString::fromUtf8(name));
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
  };
  const QString red = picture("红.jpg", Qt::red);
  const QString blue = picture("蓝.jpg", Qt::blue);
  script->paths.enqueue(red);
  QTest::mouseDClick(widgetUnderBlock(1), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  script->paths.enqueue(blue);
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  const qsizetype before = script->shown.size();
  script->answers.enqueue(Dialogs::Answer::Ok);  // 确定
  window->commands().run(ToolbarCommand::Save);
  EXPECT_EQ(photoQuestions(before),
            QStringList{QStringLiteral("已选择图片或照片：\r\n字块3 第2图片：") + QDir::toNativeSeparators(blue) +
                        QStringLiteral("\r\n字块1 第3图片：") + QDir::toNativeSeparators(red) +
                        QStringLiteral("\r\n字块2 第已取消图片：（无）")});

  const auto colourOf = [](const QByteArray& bytes) { return QImage::fromData(bytes).pixelColor(20, 10); };
  auto db = dao::Database::open(recordDb());
  const auto photos =
      db->query(QStringLiteral("SELECT [票据记录号], [字段号], [图号], PhotoPicture FROM photo ORDER BY [字段号]")).readAll();
  db->close();
  ASSERT_EQ(photos.size(), 2);
  EXPECT_EQ(photos[0][0].toString() + '/' + photos[0][1].toString() + '/' + photos[0][2].toString(), "1/1/3");
  EXPECT_GT(colourOf(photos[0][3].toByteArray()).red(), 200);
  EXPECT_EQ(photos[1][0].toString() + '/' + photos[1][1].toString() + '/' + photos[1][2].toString(), "1/3/2");
  EXPECT_GT(colourOf(photos[1][3].toByteArray()).blue(), 200);

  // Opened again: block 1 has box 1, block 3 box 2, each with its picture.
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-T")));
  entry->reloadGrid();
  entry->selectGridRow(1);
  ASSERT_EQ(entry->currentRecordId(), 1);
  const auto boxNamed = [&](int k) {
    return mh::testing::controlsOf(*window).billCanvas()->findChild<mh::PictureBox*>(
        QStringLiteral("photoBox(%1)").arg(k));
  };
  ASSERT_EQ(boxNamed(1), widgetUnderBlock(1));
  ASSERT_EQ(boxNamed(2), widgetUnderBlock(3));
  EXPECT_GT(boxNamed(1)->image().pixelColor(5, 5).red(), 200);
  EXPECT_GT(boxNamed(2)->image().pixelColor(5, 5).blue(), 200);
}

// A block that leaves the photo mode and takes it again gets a new box; the
// picture chosen for it is stored, and the box it had before, hidden, takes
// nothing with it.
TEST_F(PhotoEntryFlowTest, ABlockMadeAPhotoBlockAgainKeepsThePictureChosenForIt) {
  openWithPhotoBlocks();
  window->commands().run(ToolbarCommand::Lock);  // unlock
  for (const char* key : {"0", "F"}) {
    window->designer().chooseBlock(3);
    ASSERT_TRUE(gestures::pickFromList(window->attributePanel().autoModeCombo, QString::fromLatin1(key)));
  }
  ASSERT_TRUE(window->openBill().tpl.block(3).isPhoto());
  EXPECT_EQ(window->openBill().tpl.photoIndexOf(3), 3);
  script->answers.enqueue(Dialogs::Answer::Yes);  // save the blocks and lock
  window->commands().run(ToolbarCommand::Lock);
  ASSERT_TRUE(window->openBill().locked);

  window->commands().run(ToolbarCommand::New);
  QTest::mouseClick(view(1), Qt::LeftButton, {}, QPoint(3, 3));
  QTest::keyClicks(focused(), QStringLiteral("abc"));
  script->paths.enqueue(writePicture("照片.jpg"));
  QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  script->answers.enqueue(Dialogs::Answer::Ok);  // 确定
  window->commands().run(ToolbarCommand::Save);
  ASSERT_EQ(storedRecords(), QStringList{"1|abc|"});

  auto db = dao::Database::open(recordDb());
  const auto photos =
      db->query(QStringLiteral("SELECT [字段号], [图号], length(PhotoPicture) FROM photo")).readAll();
  db->close();
  ASSERT_EQ(photos.size(), 1);
  EXPECT_EQ(photos[0][0].toString() + '/' + photos[0][1].toString(), "3/3");
  EXPECT_GT(photos[0][2].toInt(), 0);
}

// A new record nobody has typed into yet is nothing to lose: opening another
// bill type does not ask; once typed into, it does.
TEST_F(EntryFlowTest, AFreshNewRecordIsNoUnsavedWork) {
  openWithRecords(2);
  window->commands().run(ToolbarCommand::New);
  ASSERT_TRUE(entry->newRecordPending());
  script->shown.clear();
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-T")));
  EXPECT_FALSE(asked("尚未保存"));

  window->commands().run(ToolbarCommand::New);
  QTest::keyClicks(focused(), QStringLiteral("x"));
  script->answers.enqueue(Dialogs::Answer::No);  // keep the typing
  EXPECT_FALSE(window->billTypes().openBillType(QStringLiteral("01-T")));
  EXPECT_TRUE(asked("尚未保存"));
  EXPECT_EQ(view(1)->text(), "x");
}

}  // namespace

namespace {

// A block added after the records were stored has no column in their file:
// an old record shows it empty, not with what the block held before.
// A restore put back a main database made before the open bill type was
// added: the window says so once, while the blocks still show the typing,
// then closes the bill type as if none had been opened. The tree no longer
// lists it, the statistics preparation offers nothing, the record file
// stays as it was and the exit has nothing to save.
TEST_F(EntryFlowTest, ARestoreThatTookTheOpenBillTypeAwayClosesItOnceTheUserIsTold) {
  const QString before = backUpNow(QStringLiteral("before"));
  openWithRecords(2);
  QTreeWidget* tree = mh::testing::controlsOf(*window).billTypeTree();
  window->billTypes().refreshTree();
  ASSERT_EQ(tree->topLevelItem(2)->childCount(), 1);
  window->focusBlock(1);
  QTest::keyClicks(focused(), QStringLiteral("typed"));
  ASSERT_FALSE(window->layoutTools().specialChars().strip()->isHidden());
  const QStringList stored = storedRecords();

  QStringList typedWhileTold;
  script->whileShown = [&](const ScriptedDialogs::Shown& m) {
    if (m.text.contains(QStringLiteral("已不在主数据库中"))) typedWhileTold << (view(1) ? view(1)->text() : QString());
  };
  restoreSet(before);
  script->whileShown = nullptr;
  QStringList told;
  for (const QString& m : script->messages())
    if (m.contains(QStringLiteral("已不在主数据库中"))) told << m;
  ASSERT_EQ(told.size(), 1) << script->messages().join(u'|').toStdString();
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("票种【01-T】已不在主数据库中"))) << told[0].toStdString();
  EXPECT_EQ(typedWhileTold, QStringList{"typed"});

  EXPECT_FALSE(window->openBill().isOpen());
  EXPECT_TRUE(mh::testing::controlsOf(*window).billCanvas()->isHidden());
  EXPECT_FALSE(mh::testing::controlsOf(*window).welcomePicture()->isHidden());
  EXPECT_TRUE(window->layoutTools().specialChars().strip()->isHidden());
  EXPECT_EQ(tree->topLevelItem(2)->childCount(), 0);
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Position), QStringLiteral("已用票据0个大类,0个品种"));
  EXPECT_FALSE(entry->recordChanged());

  window->popupMenus().prepareStatistics();
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("我们为每一种票据独立建立一个数据库")))
      << script->last()->text.toStdString();
  window->programExit().runExitSequence();
  EXPECT_FALSE(exitPresets.last());
  EXPECT_TRUE(window->isHidden());
  EXPECT_EQ(storedRecords(), stored);
}

// Numbered forms have no gaps the user did not make: after a restore a new
// record takes the number the restored files go on from, not the one after
// the numbers given since the set was made.
TEST_F(EntryFlowTest, AfterARestoreANewRecordTakesTheNumberTheRestoredFilesGoOnFrom) {
  addBill(QStringLiteral("01-T"), 210, 99, {}, QStringLiteral("K0001"));
  addBlock(QStringLiteral("01-T"), 1, 20, 10, QStringLiteral("C/1/K0001"));
  addBlock(QStringLiteral("01-T"), 2, 20, 30);
  buildRecordDatabase(2);
  ASSERT_TRUE(openLockedBill());
  entry->reloadGrid();
  const auto saveNewRecord = [&](const QString& text) {
    window->commands().run(ToolbarCommand::New);
    window->focusBlock(2);
    QTest::keyClicks(focused(), text);
    window->commands().run(ToolbarCommand::Save);
  };
  QStringList five;
  for (int i = 1; i <= 5; ++i) {
    saveNewRecord(QStringLiteral("r%1").arg(i));
    five << QStringLiteral("%1|K000%1|r%1").arg(i);
  }
  ASSERT_EQ(storedRecords(), five);
  ASSERT_EQ(storedCounter(), "K0006");
  const QString set = backUpNow(QStringLiteral("five"));
  saveNewRecord(QStringLiteral("r6"));
  saveNewRecord(QStringLiteral("r7"));
  ASSERT_EQ(storedCounter(), "K0008");

  restoreSet(set);
  ASSERT_EQ(storedRecords(), five);
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Position), QStringLiteral("号码控制：K0006"));
  saveNewRecord(QStringLiteral("after"));
  EXPECT_EQ(storedRecords(), five + QStringList{"6|K0006|after"});
  EXPECT_EQ(storedCounter(), "K0007");
}

TEST_F(EntryFlowTest, AnOldRecordShowsABlockAddedSinceEmpty) {
  storeTwoBlockRecords(2);
  addBlock(QStringLiteral("01-T"), 3, 20, 50);  // added in the designer since
  ASSERT_TRUE(openLockedBill());
  entry->reloadGrid();
  QTableView& grid = window->recordPanel().recordGrid();
  const auto clickRow = [&](int row) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 2)).center());
  };
  clickRow(0);
  ASSERT_EQ(entry->currentRecordId(), 2);
  window->focusBlock(3);
  QTest::keyClicks(focused(), QStringLiteral("typed"));
  script->answers.enqueue(Dialogs::Answer::Yes);  // give the typing up, if asked
  clickRow(1);
  ASSERT_EQ(entry->currentRecordId(), 1);
  EXPECT_EQ(view(1)->text(), "甲1");
  EXPECT_EQ(view(3)->text(), "");
}

}  // namespace

namespace {

// Rows imported from a workbook while a record is being typed: the save
// that follows writes the typed record where it belongs (over the record it
// was loaded from, or as a new one after the imported rows) and leaves the
// imported rows as they came.
TEST_F(EntryFlowTest, AnImportWhileARecordIsTypedLeavesTheSaveWritingThatRecordOnly) {
  const struct {
    bool newRecord;
    QStringList stored;
  } cases[] = {
      {false, {"1|甲1|乙1", "2|甲2|typed", "3|甲3|乙3", "4|丙|丁", "5|戊|己"}},
      {true, {"1|甲1|乙1", "2|甲2|乙2", "3|甲3|乙3", "4|丙|丁", "5|戊|己", "6|typed|"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newRecord ? "new record" : "record 2");
    if (QFile::exists(recordDb())) {
      entry->releaseRecordDatabase();
      ASSERT_TRUE(QFile::remove(recordDb()));
      auto db = dao::Database::open(dbPath());
      db->execute(QStringLiteral("DELETE FROM shuxing"));
      db->execute(QStringLiteral("DELETE FROM zhong"));
      db->close();
    }
    openWithRecords(3);
    window->activateWindow();  // back from the last case's dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTableView& grid = window->recordPanel().recordGrid();
    if (c.newRecord) {
      window->commands().run(ToolbarCommand::New);
    } else {
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
      ASSERT_EQ(entry->currentRecordId(), 2);
      window->focusBlock(2);
      QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    }
    ASSERT_NE(focused(), nullptr) << script->messages().join(u'|').toStdString();
    QTest::keyClicks(focused(), QStringLiteral("typed"));

    const QString book = folder.file(c.newRecord ? QStringLiteral("b2.xlsx") : QStringLiteral("b1.xlsx"));
    ASSERT_TRUE(mh::testing::WriteXlsx(book, {{QStringLiteral("明细"),
                                              {{QStringLiteral("块1"), QStringLiteral("块2")},
                                               {QStringLiteral("丙"), QStringLiteral("丁")},
                                               {QStringLiteral("戊"), QStringLiteral("己")}}}}));
    bool imported = false;
    const auto importing = onEveryModal<SpreadsheetImportDialog>([&](SpreadsheetImportDialog& d) {
      script->paths.enqueue(book);
      QTest::mouseClick(d.chooseWorkbookButton, Qt::LeftButton);
      QTest::mouseClick(d.importButton, Qt::LeftButton);
      imported = d.result() == QDialog::Accepted;
      if (d.isVisible()) d.reject();
    });
    ShowSpreadsheetImport(window.get(), *entry);
    ASSERT_TRUE(imported) << script->messages().join(u'|').toStdString();
    EXPECT_EQ(view(c.newRecord ? 1 : 2)->text(), "typed");

    window->commands().run(ToolbarCommand::Save);
    EXPECT_EQ(storedRecords(), c.stored) << script->messages().join(u'|').toStdString();
    // The grid's selection follows the saved record, which stays shown.
    EXPECT_EQ(entry->currentRecordId(), c.newRecord ? 6 : 2);
    EXPECT_EQ(view(c.newRecord ? 1 : 2)->text(), "typed");
  }
}

}  // namespace

namespace {

// Typing and a chosen picture not saved yet give way to another record only
// when the user agrees: a click on another grid row, 上一条, 下一条 and 新增
// (the record toolbar's and the main toolbar's) ask first, also after a
// save that failed. "否" keeps the blocks, the picture, the record the save
// would write, the grid's selection and the caret; "是" shows the other
// record, or a blank new one.
TEST_F(PhotoEntryFlowTest, TypingGivesWayToAnotherRecordOnlyWhenTheUserAgrees) {
  openWithPhotoBlocks();
  {
    RecordStore store(recordDb(), QStringLiteral("01-T"));
    for (const char* text : {"甲1", "甲2", "甲3"}) RecordWriter(store).save(tpl(), BillRecord{0, {QString::fromUtf8(text), {}, {}}});
    store.release();
  }
  entry->reloadGrid();
  window->recordPanel().connectRecordToolbar(*entry, {});
  QTableView& grid = window->recordPanel().recordGrid();
  const QString picture = writePicture("照片.jpg");
  // Pixels of photo box 2 (under block 3) that show the chosen green picture.
  const auto greenOfBox2 = [this] {
    auto* box = mh::testing::controlsOf(*window).billCanvas()->findChild<QWidget*>(QStringLiteral("photoBox(2)"));
    const QImage shown = box ? box->grab().toImage() : QImage();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (const QColor c = shown.pixelColor(x, y); c.green() > 200 && c.red() < 60 && c.blue() < 60) ++n;
    return n;
  };
  const auto selectedRow = [&grid] {
    const QModelIndexList rows = grid.selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
  };

  enum class Move { ClickRow, Previous, Next, NewRecord, MainNew };
  const struct {
    const char* name;
    int fromRow;      // grid row shown first (0 = record 3, the newest)
    bool newRecord;   // 新增 before typing
    bool withPicture;
    bool failedSave;  // a save refused by another program's lock comes first
    Move move;
    qint64 target;    // the record the move shows, 0 = a new record
  } cases[] = {
      {"new record and picture, click on another row", 0, true, true, false, Move::ClickRow, 1},
      {"record 3 typed, 下一条", 0, false, false, false, Move::Next, 2},
      {"record 2 typed, 上一条", 1, false, true, false, Move::Previous, 3},
      {"record 3 typed, failed save, 下一条", 0, false, false, true, Move::Next, 2},
      {"record 2 typed with a picture, the record toolbar's 新增", 1, false, true, false, Move::NewRecord, 0},
      {"record 3 typed, the main toolbar's 新增", 0, false, false, false, Move::MainNew, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    entry->selectGridRow(c.fromRow + 1);
    const qint64 shownId = 3 - c.fromRow;
    ASSERT_EQ(entry->currentRecordId(), shownId);
    if (c.newRecord) window->commands().run(ToolbarCommand::New);
    window->focusBlock(1);
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), QStringLiteral("typed"));
    if (c.withPicture) {
      script->paths.enqueue(picture);
      QTest::mouseDClick(widgetUnderBlock(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
      ASSERT_GT(greenOfBox2(), 0);
    }
    if (c.failedSave) {
      mhtest::OtherProgram other(recordDb());
      ASSERT_TRUE(other.run("BEGIN EXCLUSIVE; SELECT count(*) FROM pj_rec;"));
      script->shown.clear();
      window->commands().run(ToolbarCommand::Save);
      ASSERT_FALSE(script->shown.isEmpty());
      ASSERT_EQ(script->last()->icon, Dialogs::Icon::Critical) << script->last()->text.toStdString();
    }
    const auto move = [&] {
      const auto controls = mh::testing::controlsOf(*window);
      switch (c.move) {
        case Move::ClickRow:
          QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                            grid.visualRect(grid.model()->index(int(3 - c.target), 2)).center());
          break;
        case Move::Previous: QTest::mouseClick(controls.recordToolbarButton(RecordToolbarCommand::Previous), Qt::LeftButton); break;
        case Move::Next: QTest::mouseClick(controls.recordToolbarButton(RecordToolbarCommand::Next), Qt::LeftButton); break;
        case Move::NewRecord: QTest::mouseClick(controls.recordToolbarButton(RecordToolbarCommand::NewRecord), Qt::LeftButton); break;
        case Move::MainNew: QTest::mouseClick(controls.toolbarButton(ToolbarCommand::New), Qt::LeftButton); break;
      }
    };

    script->shown.clear();
    script->answers.enqueue(Dialogs::Answer::No);
    QWidget* const focusBefore = focused();
    move();
    ASSERT_EQ(script->shown.size(), 1);
    EXPECT_TRUE(asked("尚未保存"));
    EXPECT_EQ(view(1)->text(), "typed");
    EXPECT_EQ(entry->newRecordPending(), c.newRecord);
    EXPECT_EQ(entry->currentRecordId(), shownId);
    EXPECT_EQ(selectedRow(), c.fromRow);
    if (c.withPicture) EXPECT_GT(greenOfBox2(), 0);
    if (c.target == 0) EXPECT_EQ(focused(), focusBefore);  // 新增 kept the caret where it was

    script->answers.enqueue(Dialogs::Answer::Yes);
    move();
    if (c.target == 0) {
      EXPECT_TRUE(entry->newRecordPending());
      EXPECT_EQ(view(1)->text(), "");
      EXPECT_EQ(selectedRow(), c.fromRow);
    } else {
      EXPECT_EQ(entry->currentRecordId(), c.target);
      EXPECT_EQ(view(1)->text(), QStringLiteral("甲%1").arg(c.target));
      EXPECT_EQ(selectedRow(), int(3 - c.target));
    }
    EXPECT_EQ(greenOfBox2(), 0);
  }
  // Nothing was written: the records are as they were stored.
  EXPECT_EQ(storedRecords(), QStringList({"1|甲1|", "2|甲2|", "3|甲3|"}));
}

}  // namespace

namespace {

// A package of the open bill type imported over it, its records replacing
// those of the file: the grid lists the records the file holds now, and
// the blocks keep the record they show.
TEST_F(EntryFlowTest, ThePackageOfTheOpenBillTypeImportedOverItIsListedAsTheFileHoldsIt) {
  openWithRecords(3);
  // The template the export starts its package from.
  ASSERT_TRUE(QFile::copy(dbPath(), folder.file(QStringLiteral("data/mhpy_bill.pr1"))));
  const QString package = folder.file(QStringLiteral("pkg.mhpy"));
  script->paths.enqueue(folder.file(QStringLiteral("pkg")));
  script->answers.enqueue(Dialogs::Answer::Yes);  // with the records
  ASSERT_TRUE(billtypes::ExportTemplate(window->wizardServices())) << script->messages().join(u'|').toStdString();
  ASSERT_TRUE(QFile::exists(package)) << script->messages().join(u'|').toStdString();
  {
    RecordStore store(recordDb(), QStringLiteral("01-T"));
    RecordWriter(store).save(tpl(), BillRecord{0, {QStringLiteral("甲4"), QStringLiteral("乙4")}});
    store.release();
  }
  entry->reloadGrid();
  ASSERT_EQ(entry->gridModel().recordCount(), 4);

  script->paths.enqueue(package);
  script->answers.enqueue(Dialogs::Answer::Yes);  // overwrite the bill type
  script->inputs.enqueue(QStringLiteral("票据"));  // the category's name, if asked
  script->answers.enqueue(Dialogs::Answer::No);   // the records replace those of the file
  billtypes::ImportTemplate(window->wizardServices());
  ASSERT_TRUE(script->messages().last().contains(QStringLiteral("成功导入"))) << script->messages().join(u'|').toStdString();

  QStringList stored;
  {
    auto db = dao::Database::open(recordDb());
    for (const QVariantList& r : db->query(QStringLiteral("SELECT ID, [第1列] FROM pj_rec ORDER BY ID DESC")).readAll())
      stored << r[0].toString() + u'|' + r[1].toString();
    db->close();
  }
  ASSERT_EQ(stored.size(), 3);
  QStringList listed;
  for (int row = 1; row <= entry->gridModel().recordCount(); ++row)
    listed << QString::number(entry->gridModel().idAtRow(row)) + u'|' + entry->gridModel().cellText(row, 2);
  EXPECT_EQ(listed, stored);
  EXPECT_EQ(view(1)->text(), "甲3");
}

}  // namespace

namespace {

// Every layout of the window reads the record grid again: a record another
// program stored meanwhile is listed after a resize, while the selected
// record, the typing in the blocks and its unsaved mark stay. While the
// other program holds the file, a resize keeps the grid as it was and says
// nothing.
TEST_F(EntryFlowTest, EveryLayoutReadsTheGridAgainAndLeavesTheSelectionAndTheTypingAlone) {
  openWithRecords(3);
  QTableView& grid = window->recordPanel().recordGrid();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
  ASSERT_EQ(entry->currentRecordId(), 2);
  window->focusBlock(1);
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focused(), QStringLiteral("typed"));
  const auto listedIds = [this] {
    QList<qint64> ids;
    for (int row = 1; row <= entry->gridModel().recordCount(); ++row) ids << entry->gridModel().idAtRow(row);
    return ids;
  };
  const auto selectedId = [&] {
    const QModelIndexList rows = grid.selectionModel()->selectedRows();
    return rows.size() == 1 ? entry->gridModel().idAtRow(rows.first().row() + 1) : -1;
  };
  script->shown.clear();
  QApplication::processEvents();  // the user resizes in a later turn than the opening's read

  mhtest::OtherProgram other(recordDb());
  ASSERT_TRUE(other.run("INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('甲4', '乙4');"));
  window->resize(window->width() + 40, window->height());
  QApplication::processEvents();
  EXPECT_EQ(listedIds(), QList<qint64>({4, 3, 2, 1}));
  EXPECT_EQ(selectedId(), 2);
  EXPECT_EQ(entry->currentGridRow(), 3);
  EXPECT_EQ(view(1)->text(), "typed");
  EXPECT_TRUE(entry->recordChanged());

  ASSERT_TRUE(other.run("BEGIN EXCLUSIVE; INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('甲5', '乙5');"));
  window->resize(window->width() - 40, window->height());
  QApplication::processEvents();
  EXPECT_EQ(listedIds(), QList<qint64>({4, 3, 2, 1}));
  EXPECT_EQ(selectedId(), 2);
  EXPECT_EQ(view(1)->text(), "typed");
  EXPECT_TRUE(script->shown.isEmpty()) << script->messages().join(u'|').toStdString();
  other.end();

  // The typing is saved into the record it was typed into.
  window->commands().run(ToolbarCommand::Save);
  EXPECT_EQ(storedRecords(), QStringList({"1|甲1|乙1", "2|typed|乙2", "3|甲3|乙3", "4|甲4|乙4"}));
}

}  // namespace

namespace {

// Choosing a bill type in the tree reads its record grid once: the layout
// in the same turn of the event loop (the window laid out again as the
// opening ends) shares that read. A layout in a later turn reads the grid
// again, so a record another program stored meanwhile is listed.
TEST_F(EntryFlowTest, ChoosingABillTypeReadsTheGridOnceAndALaterLayoutReadsItAgain) {
  storeTwoBlockRecords(3);
  window->openBill().locked = true;
  window->billTypes().refreshTree();
  const auto nodeNamed = [this](const QString& part) -> QTreeWidgetItem* {
    for (QTreeWidgetItemIterator it(mh::testing::controlsOf(*window).billTypeTree()); *it; ++it)
      if ((*it)->text(0).contains(part)) return *it;
    return nullptr;
  };
  QTreeWidgetItem* all = nodeNamed(QStringLiteral("全部已使用票据"));
  ASSERT_TRUE(all && all->childCount() == 1);
  window->billTypes().nodeClicked(all->child(0));  // the category lists its bill types
  QTreeWidgetItem* billType = nodeNamed(QStringLiteral("01-T"));
  ASSERT_NE(billType, nullptr);

  QSignalSpy reads(&entry->gridModel(), &QAbstractItemModel::modelReset);
  window->billTypes().nodeClicked(billType);
  window->resize(window->width() + 40, window->height());  // the layout that follows, same turn
  EXPECT_EQ(reads.size(), 1);
  ASSERT_EQ(entry->currentRecordId(), 3);

  QApplication::processEvents();  // a later turn
  mhtest::OtherProgram other(recordDb());
  ASSERT_TRUE(other.run("INSERT INTO pj_rec ([第1列], [第2列]) VALUES ('甲4', '乙4');"));
  other.end();
  window->resize(window->width() - 40, window->height());
  QApplication::processEvents();
  EXPECT_EQ(reads.size(), 2);
  EXPECT_EQ(entry->gridModel().recordCount(), 4);
  EXPECT_EQ(entry->currentRecordId(), 3) << "the blocks keep their record";
}

// A new record hides the text boxes of the photo blocks. Unlocked, every
// block is shown and a click on it makes it the designer's block; a block
// given another mode there is shown and typed into once locked again, while
// a block still in the photo mode is hidden again.
TEST_F(PhotoEntryFlowTest, ABlockIsShownAndTakesClicksAsItsModeSaysAfterANewRecord) {
  openWithPhotoBlocks();
  {
    RecordStore store(recordDb(), QStringLiteral("01-T"));
    RecordWriter(store).save(tpl(), BillRecord{0, {QStringLiteral("甲1"), {}, {}}});
    store.release();
  }
  entry->reloadGrid();
  window->commands().run(ToolbarCommand::New);
  ASSERT_TRUE(view(2)->isHidden());
  ASSERT_TRUE(view(3)->isHidden());
  entry->selectGridRow(1);  // a stored record shown
  ASSERT_EQ(entry->currentRecordId(), 1);

  window->commands().run(ToolbarCommand::Lock);  // unlock
  ASSERT_FALSE(window->openBill().locked);
  EXPECT_TRUE(view(2)->isVisible());
  ASSERT_TRUE(view(3)->isVisible());
  QTest::mouseClick(view(3), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(window->designer().currentBlock(), 3);
  chooseAutoMode(3, 0);  // "0.无自动"
  ASSERT_FALSE(tpl().block(3).isPhoto());
  window->commands().run(ToolbarCommand::Save);
  ASSERT_FALSE(window->designer().blocksDirty());
  window->commands().run(ToolbarCommand::Lock);  // lock
  ASSERT_TRUE(window->openBill().locked);

  EXPECT_TRUE(view(2)->isHidden()) << "still a photo block";
  ASSERT_TRUE(view(3)->isVisible());
  QTest::mouseClick(view(3), Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_NE(focused(), nullptr);
  EXPECT_TRUE(focused() == view(3) || view(3)->isAncestorOf(focused()));
  QTest::keyClicks(focused(), QStringLiteral("typed"));
  EXPECT_EQ(view(3)->text(), "typed");
}

// The boxes of a save take the focus from the block typed into, and the
// save shows the saved record while they do (the main window is not active
// again yet, as under a desktop that hands the focus back late). Every block
// the user goes to afterwards, with a click, Tab or Enter, is the current
// one: the status bar names it, it is the white one, and a special character
// picked from the strip goes where the caret is.
TEST_F(PhotoEntryFlowTest, AfterTheSavesBoxesEveryBlockTheUserGoesToIsTheCurrentOne) {
  addBill(QStringLiteral("01-T"), 210, 99);
  addBlock(QStringLiteral("01-T"), 1, 20, 10);
  addBlock(QStringLiteral("01-T"), 2, 20, 30);
  addBlock(QStringLiteral("01-T"), 3, 80, 30, QStringLiteral("F/1/20261213120000111111"));
  buildRecordDatabase(3);
  {
    RecordStore store(recordDb(), QStringLiteral("01-T"));
    RecordWriter(store).save(BillTemplateStore(dbPath()).load(QStringLiteral("01-T")),
                             BillRecord{0, {QStringLiteral("abd"), QStringLiteral("1"), {}}});
    store.release();
  }
  ASSERT_TRUE(openLockedBill());
  entry->reloadGrid();
  window->recordPanel().recordGrid().selectRow(0);
  ASSERT_EQ(entry->currentRecordId(), 1);
  QLabel* strip = window->findChild<QLabel*>(QStringLiteral("specialCharStrip"));
  ASSERT_NE(strip, nullptr);

  // A box as the desktop shows one: a window of its own that takes the focus.
  const auto takeTheFocus = [](QWidget& box) {
    box.show();
    box.activateWindow();
    // Not qWaitForWindowActive: a window over the active one counts as
    // active before it has the focus.
    EXPECT_TRUE(QTest::qWaitFor([&box] { return QApplication::activeWindow() == &box; }));
  };
  const QColor white(254, 254, 254);
  const QColor grey(220, 220, 220);
  enum class Way { Click, Tab, Enter };
  for (const Way way : {Way::Click, Way::Tab, Way::Enter}) {
    SCOPED_TRACE(int(way));
    QTest::mouseClick(view(2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(view(2)->isAncestorOf(focused()));
    QTest::keyClicks(focused(), QStringLiteral("7"));
    script->windowActs.enqueue([&](QDialog& confirmation) {
      takeTheFocus(confirmation);
      auto* ok = static_cast<PhotoConfirmationDialog&>(confirmation).okButton;
      QTest::mouseClick(ok, Qt::LeftButton);
      return confirmation.result() == QDialog::Accepted;
    });
    script->whileShown = [&](const ScriptedDialogs::Shown& message) {
      if (message.kind != "message") return;
      QMessageBox box(QMessageBox::Information, QString(), message.text, QMessageBox::Ok, window.get());
      takeTheFocus(box);
      box.close();
    };
    script->shown.clear();
    QTest::mouseClick(mh::testing::controlsOf(*window).toolbarButton(ToolbarCommand::Save), Qt::LeftButton);
    script->whileShown = nullptr;
    ASSERT_TRUE(asked("成功保存")) << script->messages().join(u'|').toStdString();
    // The desktop gives the main window the focus back.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::mouseClick(view(1), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(window->designer().currentBlock(), 1);
    switch (way) {
      case Way::Click: QTest::mouseClick(view(2), Qt::LeftButton, {}, QPoint(5, 5)); break;
      case Way::Tab: QTest::keyClick(focused(), Qt::Key_Tab); break;
      case Way::Enter: QTest::keyClick(focused(), Qt::Key_Return); break;
    }
    ASSERT_TRUE(view(2)->isAncestorOf(focused()));
    EXPECT_EQ(window->designer().currentBlock(), 2);
    EXPECT_EQ(window->statusBar().panelText(StatusPanel::Current), QStringLiteral("当前:01-T.2(块2)，共3"));
    EXPECT_EQ(view(2)->backColor(), white);
    EXPECT_EQ(view(1)->backColor(), grey);
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClicks(focused(), QStringLiteral("x"));
    ASSERT_TRUE(strip->isVisible());
    QTest::mouseMove(strip, QPoint(25, 6));
    QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(25, 6));  // ★, the third cell
    EXPECT_EQ(view(1)->text(), "abd");
    EXPECT_TRUE(view(2)->text().endsWith(QStringLiteral("x★"))) << view(2)->text().toStdString();
    // Back to the stored text for the next way.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), QStringLiteral("1"));
  }
}

}  // namespace
