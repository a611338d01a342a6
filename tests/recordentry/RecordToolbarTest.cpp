// The record toolbar on the main window: moving through the rows, its buttons and their order, the report
// button's gate, deleting, removing duplicates and exporting the grid's records.
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

#include "MouseGestures.h"
#include "RecordEntryOnWindow.h"
#include "designer/BlockView.h"

#include "RecordFixture.h"
#include "XlsxReadBack.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RecordPanel.h"
#include "admin/Digests.h"
#include "admin/LoginController.h"
#include "admin/LoginPresenter.h"
#include "platform/DaoDatabase.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/RecordToolbar.h"
#include "WindowControls.h"
#include "records/RecordGridPages.h"
#include "records/RecordPhotos.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

// The main window with its record toolbar, as the program has it, over a
// bill type whose record database holds the records a test saves.
class RecordToolbarTest : public mh::testing::RecordEntryOnWindow {
 protected:
  void SetUp() override {
    RecordEntryOnWindow::SetUp();
    toolbar = window->recordPanel().connectRecordToolbar(*entry, {});
  }
  void open(std::initializer_list<mh::testing::BlockSpec> specs) {
    layBlocks(specs);
    RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
    ASSERT_TRUE(BuildRecordDatabase(build).ok);
  }
  qint64 save(std::initializer_list<const char*> texts, const QVector<PhotoChange>& photos = {}) {
    return RecordWriter(fileStore()).save(bill.tpl, record(texts), photos);
  }
  void click(RecordToolbarCommand command) {
    QTest::mouseClick(mh::testing::controlsOf(*window).recordToolbarButton(command), Qt::LeftButton);
  }
  QStringList gridColumn(int column) const {
    QStringList out;
    for (int r = 1; r <= entry->gridModel().recordCount(); ++r) out << entry->gridModel().cellText(r, column);
    return out;
  }
  int currentRow() const { return entry->currentGridRow(); }
  QTableView& gridView() const { return window->recordPanel().recordGrid(); }
  // The header of the running numbers, as the grid shows it.
  int rowsListed() const { return gridView().model()->rowCount(); }
  // A cell shows its text whole while it fits inside the item's margins (3
  // pixels either side) and the grid line; a caption inside the header's
  // margins.
  bool cellWide(int column, const QString& text) const {
    return gridView().fontMetrics().horizontalAdvance(text) + 7 <= gridView().columnWidth(column);
  }
  bool headerWide(int column, const QString& text) const {
    // The width the style itself asks for such a caption.
    const QHeaderView* header = gridView().horizontalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = text;
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width() <=
           gridView().columnWidth(column);
  }

  RecordToolbar* toolbar = nullptr;
};

TEST_F(RecordToolbarTest, NavigationButtonsMoveOnlyWhereThereIsARow) {
  open({{"客户", "0"}});
  for (const char* name : {"甲", "乙", "丙"}) save({name});
  entry->reloadGrid();

  click(RecordToolbarCommand::Previous);  // previous with no row selected: nothing
  EXPECT_EQ(currentRow(), 0);
  click(RecordToolbarCommand::Next);  // next with no row selected: the first row
  EXPECT_EQ(text(1), "丙");
  click(RecordToolbarCommand::Last);
  EXPECT_EQ(text(1), "甲");
  EXPECT_EQ(currentRow(), 3);
  // Next on the last row does nothing: a block the user changed keeps the change.
  static_cast<BlockView*>(window->blockView(1))->setText("改过");
  click(RecordToolbarCommand::Next);
  EXPECT_EQ(text(1), "改过");
  EXPECT_EQ(currentRow(), 3);
  // Moving on gives the change up once the user agrees.
  script->answers.enqueue(Dialogs::Answer::Yes);
  click(RecordToolbarCommand::Previous);
  EXPECT_EQ(text(1), "乙");
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_TRUE(script->messages().first().contains(QStringLiteral("尚未保存")));
  click(RecordToolbarCommand::First);
  EXPECT_EQ(text(1), "丙");
  click(RecordToolbarCommand::Previous);  // previous on row 1: nothing
  EXPECT_EQ(currentRow(), 1);
  EXPECT_EQ(script->messages().size(), 1);
}

// The buttons as the user sees them, found by their names, each with its own
// command's tooltip (LayoutTest places them left to right).
TEST_F(RecordToolbarTest, ButtonsStandInTheirOrderFromLeftToRight) {
  const std::pair<const char*, const char*> buttons[12] = {
      {"firstRecordButton", "第一条明细记录"},
      {"previousRecordButton", "上一条明细记录"},
      {"nextRecordButton", "下一条明细记录"},
      {"lastRecordButton", "最后一条明细记录"},
      {"newRecordButton", "新增明细记录"},
      {"removeDuplicatesButton", "删除重复记录！"},
      {"deleteRecordButton", "删除当前明细记录"},
      {"exportButton", "转换当前明细记录为Excel文件..."},
      {"importButton", "从EXCEL文件引入明细记录..."},
      {"batchPrintButton", "批量打印..."},
      {"conditionButton", "设置查询条件"},
      {"savedReportsButton", "报表向导"}};
  for (const auto& [name, tip] : buttons) {
    const auto* button = window->findChild<PictureBox*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(tip)) << name;
  }
}

// The saved-report list goes away when the mouse moves over a record button
// other than the report button itself.
TEST_F(RecordToolbarTest, TheSavedReportListGoesWhenTheMouseMovesOverAnotherButton) {
  open({{"客户", "0"}});
  save({"甲"});
  entry->reloadGrid();
  QListWidget& list = window->recordPanel().savedReportList();
  list.show();
  gestures::send(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::SavedReports), QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_FALSE(list.isHidden());
  gestures::send(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::Last), QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_TRUE(list.isHidden());
}

// The report button leads to the report wizard, which an administrator can
// reserve: an ordinary operator's password does not open the list.
TEST_F(RecordToolbarTest, TheReportButtonAsksTheReportWizardsGate) {
  open({{"客户", "0"}});
  admin::SetPasswordHashCost(admin::MinimumPasswordHashCost());
  {
    auto main = dao::Database::open(mainDb());
    const QString insert =
        QStringLiteral("INSERT INTO usr ([姓名],[UserSex],[StoredPassword],[权限标志]) VALUES (?,'1',?,?)");
    main->execute(insert, {QStringLiteral("admin"), admin::MakeStoredPassword(QStringLiteral("secret99")), "9"});
    main->execute(insert, {QStringLiteral("li"), admin::MakeStoredPassword(QStringLiteral("ordinary1")), "1"});
    main->close();
  }
  // No row for the action in the rights table: it is reserved.
  QStringList reasons;
  QString who, password;
  admin::SetLoginPresenter([&](admin::LoginController& login) {
    reasons << login.reason();
    login.select(login.operators().indexOf(who));
    login.confirm(password);
    if (!login.finished()) login.cancel();
  });
  QSignalSpy listShown(toolbar, &RecordToolbar::savedReportsRequested);

  who = QStringLiteral("li"), password = QStringLiteral("ordinary1");
  click(RecordToolbarCommand::SavedReports);
  EXPECT_EQ(listShown.count(), 0);
  EXPECT_EQ(reasons, QStringList{QStringLiteral("*运行报表设置向导，需要验证权限")});
  EXPECT_EQ(script->messages(),
            QStringList{QStringLiteral("【运行报表设置向导】被特权用户专享，您是普通用户【li】没有此权限！")});

  who = QStringLiteral("admin"), password = QStringLiteral("secret99");
  click(RecordToolbarCommand::SavedReports);
  EXPECT_EQ(listShown.count(), 1);
  EXPECT_EQ(reasons.size(), 2);
  admin::SetLoginPresenter({});
  admin::SetPasswordHashCost(admin::StandardPasswordHashCost());
}

TEST_F(RecordToolbarTest, DeleteAsksNamesTheRowAndKeepsTheRunningNumbers) {
  open({{"客户", "0"}});
  const qint64 a = save({"甲"});
  const qint64 b = save({"乙"}, {{PhotoChange::Action::Store, 1, 1, "p-b", QByteArray("jpeg-b")}});
  const qint64 c = save({"丙"});
  entry->reloadGrid();

  EXPECT_EQ(rowsListed(), 3);
  click(RecordToolbarCommand::Delete);  // nothing selected
  EXPECT_EQ(script->messages(), QStringList{"没有可以删除的记录！"});
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);

  click(RecordToolbarCommand::First);
  click(RecordToolbarCommand::Next);  // row 2: 乙
  script->answers.enqueue(Dialogs::Answer::No);
  click(RecordToolbarCommand::Delete);
  EXPECT_EQ(script->last()->text, "确实要删除01-A第2行吗？");
  EXPECT_EQ(script->last()->title, "请确认");
  EXPECT_EQ(fileStore().count(), 3);

  script->answers.enqueue(Dialogs::Answer::Yes);
  click(RecordToolbarCommand::Delete);
  EXPECT_EQ(script->last()->text, "成功删除01-A第2行！");
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::None);
  EXPECT_EQ(RecordGridPages(fileStore()).idsUnder({}), (QVector<qint64>{c, a}));
  EXPECT_TRUE(RecordPhotos(fileStore()).ofRecord(b).isEmpty());
  // The grid lost the row without renumbering, and row 1 is loaded.
  EXPECT_EQ(gridColumn(0), (QStringList{"1", "3"}));
  EXPECT_EQ(gridColumn(2), (QStringList{"丙", "甲"}));
  EXPECT_EQ(rowsListed(), 2);
  EXPECT_EQ(currentRow(), 1);
  EXPECT_EQ(text(1), "丙");
}

// The record panel at its usual height lists several records a line high
// each; every column shows its widest value on the first page whole, the
// running numbers up to the last.
TEST_F(RecordToolbarTest, GridRowsAreALineHighAndEveryShownValueFits) {
  open({{"客户", "0"}, {"金额", "2"}});
  QVector<QVariantList> rows;
  for (int i = 1; i <= 1240; ++i)
    rows.append({i == 1240 ? QStringLiteral("北京墨衡商贸有限公司第一分公司") : QStringLiteral("甲"),
                 i == 1239 ? QStringLiteral("1240618.25") : QString::number(i)});
  ASSERT_TRUE(RecordWriter(fileStore()).insertMany(rows).ok());
  window->resize(1002, 611);
  window->show();
  entry->reloadGrid();
  QTableView& view = gridView();
  EXPECT_EQ(rowsListed(), 1240);
  EXPECT_EQ(view.model()->headerData(0, Qt::Horizontal).toString(), "");  // the running numbers have no caption
  EXPECT_TRUE(cellWide(0, "1240"));
  EXPECT_TRUE(cellWide(2, "北京墨衡商贸有限公司第一分公司"));
  EXPECT_TRUE(cellWide(3, "1240618.25"));
  EXPECT_TRUE(headerWide(2, "客户"));

  int whole = 0;
  for (int r = 0; r < 20; ++r) whole += view.viewport()->rect().contains(view.visualRect(view.model()->index(r, 2)));
  EXPECT_GE(whole, 5);
  EXPECT_LE(view.rowHeight(0), view.fontMetrics().height() + 6);

  // A query: the grid lists the records it finds.
  entry->setQuery({{{QueryJoin::And, 1, QueryOperator::Equal, QStringLiteral("甲")}}});
  entry->reloadGrid();
  EXPECT_EQ(rowsListed(), 1239);
}

TEST_F(RecordToolbarTest, DeletingTheOnlyRecordLeavesTheHeaderAndTheBlocks) {
  open({{"客户", "0"}});
  save({"甲"});
  entry->reloadGrid();
  click(RecordToolbarCommand::First);
  script->answers.enqueue(Dialogs::Answer::Yes);
  click(RecordToolbarCommand::Delete);
  EXPECT_EQ(script->last()->text, "成功删除01-A第1行！");
  EXPECT_EQ(entry->gridModel().recordCount(), 0);
  EXPECT_EQ(currentRow(), 0);
  EXPECT_EQ(text(1), "甲");
  EXPECT_EQ(fileStore().count(), 0);
}

TEST_F(RecordToolbarTest, DeletingARecordThatIsGoneIsNoSuccess) {
  open({{"客户", "0"}});
  const qint64 a = save({"甲"});
  save({"乙"});
  entry->reloadGrid();
  click(RecordToolbarCommand::Last);  // 甲
  fileStore().deleteRecords({a});  // taken out behind the grid's back
  script->answers.enqueue(Dialogs::Answer::Yes);
  click(RecordToolbarCommand::Delete);
  EXPECT_EQ(script->last()->text, "没有找到01-A第2行的记录，它已不在数据库中。");
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
  EXPECT_EQ(gridColumn(2), QStringList{"乙"});  // reloaded
}

TEST_F(RecordToolbarTest, DuplicateRemovalKeepsTheOldestAndTheirPhotos) {
  open({{"客户", "0"}, {"金额", "2"}});
  const qint64 a = save({"甲", "5"}, {{PhotoChange::Action::Store, 1, 1, "p-a", QByteArray("jpeg-a")}});
  const qint64 b = save({"甲", "5"}, {{PhotoChange::Action::Store, 1, 1, "p-b", QByteArray("jpeg-b")}});
  const qint64 c = save({"甲", ""});  // differs by an empty block: no repeat
  const qint64 d = save({"甲", "5"});
  entry->reloadGrid();

  EXPECT_EQ(rowsListed(), 4);
  click(RecordToolbarCommand::RemoveDuplicates);
  EXPECT_EQ(script->last()->text, "已经从 4 条明细中剔除了重复的 2 条！");
  EXPECT_EQ(rowsListed(), 2);
  EXPECT_EQ(script->last()->title, "任务完成");
  EXPECT_EQ(RecordGridPages(fileStore()).idsUnder({}), (QVector<qint64>{c, a}));
  EXPECT_EQ(RecordPhotos(fileStore()).ofRecord(a), (QMap<int, QByteArray>{{1, "jpeg-a"}}));
  EXPECT_TRUE(RecordPhotos(fileStore()).ofRecord(b).isEmpty());
  EXPECT_EQ(fileStore().recordById(d).id, 0);
  EXPECT_EQ(entry->gridModel().recordCount(), 2);  // the grid was reloaded

  click(RecordToolbarCommand::RemoveDuplicates);
  EXPECT_EQ(script->last()->text, "未发现重复的明细记录。");
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Warning);
}

TEST_F(RecordToolbarTest, ExportWritesTheGridsRecordsTyped) {
  open({{"客户", "0"}, {"日期", "1"}, {"金额", "2"}, {"编码", "0"}});
  save({"甲", "2024-03-01", "12.5", "00123"});
  save({"12", "", "3", "A7"});
  entry->reloadGrid();

  click(RecordToolbarCommand::Export);  // the save dialog cancelled: nothing
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].kind, "save");
  const QString path = folder.file(QStringLiteral("导出.xlsx"));
  script->paths.enqueue(path);
  click(RecordToolbarCommand::Export);
  EXPECT_TRUE(script->messages().isEmpty());
  const auto sheet = mh::testing::ReadSheet(path);
  ASSERT_TRUE(sheet.ok);
  struct Expect {
    const char* ref;
    const char* type;
    const char* value;
    bool date;
  } expected[] = {
      {"A1", "inlineStr", "客户", false},
      {"D1", "inlineStr", "编码", false},
      // newest first, as the grid lists them
      {"A2", "inlineStr", "12", false},
      {"C2", "n", "3", false},
      {"D2", "inlineStr", "A7", false},
      {"A3", "inlineStr", "甲", false},
      {"B3", "n", "45352", true},
      {"C3", "n", "12.5", false},
      {"D3", "inlineStr", "00123", false},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.ref);
    EXPECT_EQ(sheet.cells.value(e.ref).type, e.type);
    EXPECT_EQ(sheet.cellText(e.ref), QString::fromUtf8(e.value));
    EXPECT_EQ(sheet.cells.value(e.ref).dateStyle, e.date);
  }
  EXPECT_FALSE(sheet.cells.contains("B2"));
  EXPECT_FALSE(sheet.cells.contains("A4"));
  EXPECT_EQ(sheet.widths.size(), 4);
}

// Dates alone below a date with a time of day: each keeps its own midnight
// (the export once gave them the 10:30 of the row above). The serial day
// numbers are counted by hand from 2024-01-05, which is 45296.
TEST_F(RecordToolbarTest, ExportGivesEachDateItsOwnTimeOfDay) {
  open({{"编号", "0"}, {"日期", "1"}});
  save({"E001", "2026-12-14"});
  save({"E002", "2024-01-05"});
  save({"E003", "2024-01-06"});
  const qint64 timed = save({"E004", "2024-02-01"});
  auto db = dao::Database::open(dbPath());
  db->execute("UPDATE pj_rec SET [第2列]='2024-02-01 10:30:00' WHERE ID=?", {timed});
  db->close();
  save({"E005", ""});
  entry->reloadGrid();

  const QString path = folder.file(QStringLiteral("日期.xlsx"));
  script->paths.enqueue(path);
  click(RecordToolbarCommand::Export);
  EXPECT_TRUE(script->messages().isEmpty());
  const auto sheet = mh::testing::ReadSheet(path);
  ASSERT_TRUE(sheet.ok);
  // newest first, as the grid lists them
  const struct {
    const char* ref;
    const char* value;
  } expected[] = {{"A2", "E005"},  {"A3", "E004"}, {"B3", "45323.4375"}, {"B4", "45297"},
                  {"B5", "45296"}, {"A6", "E001"}, {"B6", "46370"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.ref);
    EXPECT_EQ(sheet.cellText(e.ref), QString::fromUtf8(e.value));
    EXPECT_EQ(sheet.cells.value(e.ref).type, e.ref[0] == 'B' ? "n" : "inlineStr");
    EXPECT_EQ(sheet.cells.value(e.ref).dateStyle, e.ref[0] == 'B');
  }
  EXPECT_FALSE(sheet.cells.contains("B2"));
}

}  // namespace
