// Record entry on the main window: the record grid and its column widths, one connection for the open bill type,
// F4 and F6, photo boxes, new records, saves and the history list, queries and the record toolbar's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QBuffer>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include "MouseGestures.h"
#include "RecordEntryOnWindow.h"
#include "designer/BlockView.h"

#include "RecordFixture.h"
#include "common/BillCode.h"
#include "common/IniSettings.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ToolbarCommands.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/BillTypeTree.h"
#include "mainwindow/RecordPanel.h"
#include "mainwindow/PopupMenus.h"
#include "platform/DaoDatabase.h"
#include "platform/DaoRegistry.h"
#include "platform/DaoTransaction.h"
#include "platform/GridColumnFit.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "designer/DesignerController.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/RecordToolbar.h"
#include "recordentry/RecordToolbarHost.h"
#include "WindowControls.h"
#include "ClipboardOwnerServingOnce.h"
#include "records/RecordGridPages.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

// Keys go where the window system sends them: to the widget with the focus
// (a block view's editor while it is typed into).
QWidget* focused() { return QApplication::focusWidget(); }

// Types text one character at a time (key press and release with the
// character, as a keyboard or an input method delivers it).
void type(const QString& text) {
  for (const QChar c : text) {
    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(focused(), &down);
    QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(focused(), &up);
  }
}

// A main window with the blocks of the bill as the designer would build them.
class RecordEntryTest : public mh::testing::RecordEntryOnWindow {
 protected:
  void open(std::initializer_list<mh::testing::BlockSpec> specs) { layBlocks(specs); }
  // A one-block bill whose grid lists 甲, 乙 and 丙, saved in that order.
  void openWithThreeCustomers() {
    open({{"客户", "0"}});
    RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
    ASSERT_TRUE(BuildRecordDatabase(build).ok);
    for (const char* name : {"甲", "乙", "丙"}) RecordWriter(fileStore()).save(bill.tpl, record({name}));
    entry->reloadGrid();
  }
};

TEST_F(RecordEntryTest, GridListsNewestFirstWithCaptionsAndLoadsTheSelectedRow) {
  open({{"客户", "0"}, {"金额", "2", "A/1/1$2"}, {"", "0"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  RecordWriter(fileStore()).save(bill.tpl, record({"甲", "7", "x"}));
  RecordWriter(fileStore()).save(bill.tpl, record({"乙", "12.345", "y"}));

  entry->reloadGrid();
  RecordGridModel& grid = entry->gridModel();
  ASSERT_EQ(grid.recordCount(), 2);
  EXPECT_EQ(grid.caption(2), "客户");
  EXPECT_EQ(grid.caption(4), "第3列");
  EXPECT_EQ(grid.cellText(1, 0), "1");
  EXPECT_EQ(grid.cellText(1, 2), "乙");
  EXPECT_TRUE(window->recordPanel().recordGrid().isColumnHidden(1));
  EXPECT_TRUE(window->recordPanel().shown());

  entry->startNewRecord(1);
  ASSERT_TRUE(entry->newRecordPending());
  window->recordPanel().recordGrid().selectRow(1);
  EXPECT_EQ(text(1), "甲");
  EXPECT_EQ(text(2), "7.00");
  EXPECT_EQ(entry->currentGridRow(), 2);
  EXPECT_EQ(entry->currentRecordId(), RecordGridPages(fileStore()).idsUnder({}).value(1));
  EXPECT_FALSE(entry->newRecordPending());
  EXPECT_FALSE(entry->recordChanged());

  // A query the grid applies; one naming a block without a column: one
  // warning, cleared, every row.
  entry->setQuery({{{QueryJoin::And, 1, QueryOperator::Equal, QStringLiteral("甲")}}});
  entry->reloadGrid();
  ASSERT_EQ(grid.recordCount(), 1);
  EXPECT_EQ(grid.cellText(1, 2), "甲");
  entry->setQuery({{{QueryJoin::And, 9, QueryOperator::Equal, QStringLiteral("x")}}});
  entry->reloadGrid();
  EXPECT_EQ(script->shown.size(), 1);
  EXPECT_TRUE(entry->query().conditions.isEmpty());
  EXPECT_EQ(grid.recordCount(), 2);

  // Opening a bill type forgets the query of the one before.
  entry->setQuery({{{QueryJoin::And, 1, QueryOperator::Equal, QStringLiteral("甲")}}});
  entry->billOpened();
  EXPECT_TRUE(entry->query().conditions.isEmpty());
}

// A column is as wide as the widest of its caption and its texts on the
// first page, as laid out in the grid's font (plus the cell's margins, however
// long): many narrow letters against few wide ones, CJK, and characters
// outside the basic plane, each the widest of its column once.
TEST_F(RecordEntryTest, GridColumnsFitTheWidestTextOfTheFirstPage) {
  open({{"客户", "0"}, {"摘要", "0"}, {"备注", "0"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  const QStringList column1 = {"WWWWWWWW", "iiiiiiiiiiiiiiiiiiii", "甲乙"};
  const QStringList column2 = {"墨衡商贸", "1234567890", QString(48, QChar(u'墨'))};
  const QStringList column3 = {"𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀𠀀", "abc", "甲"};
  for (int r = 0; r < 3; ++r)
    RecordWriter(fileStore()).save(bill.tpl,
                     record({column1[r].toUtf8().constData(), column2[r].toUtf8().constData(),
                             column3[r].toUtf8().constData()}));
  entry->reloadGrid();
  QTableView& grid = window->recordPanel().recordGrid();
  const QStringList captions = {"客户", "摘要", "备注"};
  const QStringList* columns[] = {&column1, &column2, &column3};
  for (int block = 1; block <= 3; ++block) {
    // Every text of the column measured exactly, whatever the grid skipped.
    int widest = HeaderWidthFor(grid, captions[block - 1]);
    for (const QString& t : *columns[block - 1]) widest = std::max(widest, CellWidthFor(grid, t));
    EXPECT_EQ(grid.columnWidth(block + 1), widest) << block;
  }
  EXPECT_GT(grid.columnWidth(3), 48 * 10);
}

// Rows further down the first page than the grid shows widen their column
// too, to the width their text is laid out at; a row of the next page does
// not. Ideographs have one advance each and no kerning, so a run of one
// ideograph is that many advances wide; digits are a fraction of a pixel
// wide, and add up as the layout adds them.
TEST_F(RecordEntryTest, GridColumnsFitRowsDownTheFirstPageButNotTheNextPage) {
  open({{"客户", "0"}, {"摘要", "0"}, {"号码", "0"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  const QString longName = QString(12, QChar(u'墨'));
  const QString longNumber = QStringLiteral("20240506123456789012");
  {
    auto db = dao::Database::open(dbPath());
    auto transaction = db->transaction();
    // Newest first: ID 101 is row 150 of 250, ID 21 row 230 (the second page).
    for (int id = 1; id <= 250; ++id)
      db->execute(QStringLiteral("INSERT INTO pj_rec (ID, [第1列], [第2列], [第3列]) VALUES (?, ?, ?, ?)"),
                  {id, id == 101 ? longName : QStringLiteral("甲"), id == 21 ? longName + longName : QStringLiteral("乙"),
                   id == 101 ? longNumber : QStringLiteral("1")});
    transaction.commit();
  }
  entry->reloadGrid();
  QTableView& grid = window->recordPanel().recordGrid();
  ASSERT_EQ(entry->gridModel().recordCount(), 250);
  ASSERT_LT(grid.rowAt(grid.viewport()->height() - 1), 149);
  const int margins = CellWidthFor(grid, QString());
  EXPECT_EQ(grid.columnWidth(2), margins + 12 * grid.fontMetrics().horizontalAdvance(QChar(u'墨')));
  EXPECT_EQ(grid.columnWidth(3), std::max(HeaderWidthFor(grid, QStringLiteral("摘要")), CellWidthFor(grid, QStringLiteral("乙"))));
  EXPECT_EQ(grid.columnWidth(4), margins + grid.fontMetrics().horizontalAdvance(longNumber));
  // The last row of the first page and the first of the second show and
  // load their own records (row 200 is ID 51, row 201 ID 50).
  EXPECT_EQ(entry->gridModel().cellText(200, 2), "甲");
  EXPECT_EQ(entry->gridModel().cellText(201, 3), "乙");
  EXPECT_EQ(entry->gridModel().cellText(230, 3), longName + longName);
  entry->loadGridRow(200);
  EXPECT_EQ(entry->currentRecordId(), 51);
  EXPECT_EQ(text(2), "乙");
}

// The grid, a shown record, the history list and the save of the open bill
// type read and write through one connection; a backup closing every file
// takes it, and the next use opens it again.
TEST_F(RecordEntryTest, TheOpenBillTypeUsesOneConnectionThatReopensAfterABackupClosedIt) {
  open({{"客户", "0"}, {"备注", "0"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  RecordWriter(fileStore()).save(bill.tpl, record({"北京甲", "x"}));
  RecordWriter(fileStore()).save(bill.tpl, record({"上海乙", "y"}));
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const auto connectionsToTheFile = [this] { return dao::openFiles().count(dbPath()); };

  entry->reloadGrid();
  ASSERT_EQ(entry->gridModel().recordCount(), 2);
  EXPECT_EQ(entry->gridModel().cellText(2, 2), "北京甲");  // a page read
  window->recordPanel().recordGrid().selectRow(1);
  ASSERT_EQ(text(1), "北京甲");
  window->focusBlock(1);
  window->designer().setCurrentBlock(1);
  type(QStringLiteral("京"));
  type(QStringLiteral("q"));  // the history list of "京"
  EXPECT_EQ(window->recordPanel().historyList().count(), 1);
  QTest::keyClick(focused(), Qt::Key_Escape);
  view(2)->setText(QStringLiteral("改过"));
  script->answers.enqueue(Dialogs::Answer::Ok);
  entry->saving().saveRecord(true);
  EXPECT_EQ(fileStore().recordById(entry->gridModel().idAtRow(2)).text(2), "改过");
  EXPECT_EQ(connectionsToTheFile(), 1);

  dao::closeAll();
  EXPECT_EQ(connectionsToTheFile(), 0);
  view(2)->setText(QStringLiteral("再改"));
  script->answers.enqueue(Dialogs::Answer::Ok);
  entry->saving().saveRecord(true);
  EXPECT_EQ(fileStore().recordById(entry->gridModel().idAtRow(2)).text(2), "再改");
  entry->reloadGrid();
  EXPECT_EQ(entry->gridModel().cellText(2, 3), "再改");
  EXPECT_EQ(connectionsToTheFile(), 1);
}

TEST_F(RecordEntryTest, F4AlwaysOffersTheFiveOrganisationEntries) {
  open({{"单位", "0"}, {"备注", "0"}});
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QMenu* menu = window->popupMenus().organisationMenu;
  const QStringList five{"本单位名称", "本单位英文或简称", "本单位网址", "本单位地址", "本单位联络方式"};
  const auto offered = [&] {
    QStringList names;
    for (QAction* a : menu->actions())
      if (a->isVisible()) names << a->text();
    return names;
  };

  // Nothing filled in: the menu opens all the same; an empty entry empties
  // the block, as the value of a filled-in one replaces its text.
  window->focusBlock(1);
  type(QStringLiteral("手写"));
  QTest::keyClick(focused(), Qt::Key_F4);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  EXPECT_EQ(offered(), five);
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions()[3]).center());
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(text(1), "");

  WriteIniValue(QStringLiteral("公司参数"), QStringLiteral("网址"), QStringLiteral("www.example.cn"));
  window->focusBlock(1);
  QTest::keyClick(focused(), Qt::Key_F4);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  // The menu over it leaves block 1 being typed into, the caret in it.
  EXPECT_TRUE(view(1)->isEditing());
  EXPECT_EQ(offered(), five);
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions()[2]).center());
  EXPECT_EQ(text(1), "www.example.cn");
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(view(1)->isAncestorOf(focused()));
  // Escape closes the menu with the caret where it was.
  QTest::keyClick(focused(), Qt::Key_F4);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(view(1)->isAncestorOf(focused()));
  EXPECT_EQ(text(2), "");
}

// F6 on the canvas between the blocks recomputes as F6 in a block does.
TEST_F(RecordEntryTest, F6OnTheCanvasRecomputesTheAutomaticBlocks) {
  open({{"号码", "0", "C/1/K0001"}, {"客户", "0"}});
  bill.numberControl.value = QStringLiteral("K0001");
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->commands().run(mh::ToolbarCommand::New);
  view(1)->setText(QStringLiteral("x"));  // typing passes over the automatic block
  window->focusBlock(2);
  type(QStringLiteral("客户"));
  ASSERT_EQ(text(1), "x");

  QWidget* canvas = mh::testing::controlsOf(*window).billCanvas();
  ASSERT_GT(canvas->width(), 200);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(canvas->width() - 20, canvas->height() - 20));
  ASSERT_TRUE(canvas->hasFocus());
  QTest::keyClick(focused(), Qt::Key_F6);
  EXPECT_EQ(text(1), "K0001");
}

// What printing puts back lands in the blocks it was printed from: the first
// text in block 1; a block past the texts keeps what it holds.
TEST_F(RecordEntryTest, TextsPutBackGoIntoTheirBlocksInOrder) {
  open({{"联次", "0"}, {"页码", "0"}, {"客户", "0"}});
  view(3)->setText(QStringLiteral("客户甲"));
  entry->setBlockTexts({QStringLiteral("存根联"), QStringLiteral("7")});
  EXPECT_EQ(text(1), "存根联");
  EXPECT_EQ(text(2), "7");
  EXPECT_EQ(text(3), "客户甲");
  EXPECT_EQ(entry->typedRecord().record.texts, QVector<QString>({"存根联", "7", "客户甲"}));
}

// A new record left unsaved ends with its bill type: the next bill type
// opened, records or none, starts its own new record without a refusal.
TEST_F(RecordEntryTest, ANewRecordPendingEndsWhenABillTypeIsOpened) {
  open({{"客户", "0"}});
  entry->startNewRecord(1);
  ASSERT_TRUE(entry->newRecordPending());
  entry->startNewRecord(1);
  EXPECT_EQ(script->messages().value(0), "上次新增明细还没有保存，现在不需要再新增！");
  entry->billOpened();
  EXPECT_FALSE(entry->newRecordPending());
  const qsizetype told = script->messages().size();
  entry->startNewRecord(1);
  EXPECT_TRUE(entry->newRecordPending());
  EXPECT_EQ(script->messages().size(), told);
}

// A block added to a bill type whose records were stored before: the record
// database lacks its column until the next save. Said once; every key typed
// reaches the block.
TEST_F(RecordEntryTest, BlocksWithoutAColumnAreNotedOnceAndTypingGoesOn) {
  open({{"客户", "0"}, {"日期", "0"}});
  // A record database with a column for block 1 only.
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {},
                            QVector<StatisticRole>(1, StatisticRole::None), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  window->focusBlock(2);
  QTest::keyClicks(focused(), QStringLiteral("2026-12-21"));
  QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(focused(), Qt::Key_End);
  QTest::qWait(20);
  EXPECT_EQ(text(2), "2026-12-21");
  int notes = 0;
  for (const QString& m : script->messages()) notes += m == "新增的字块尚未保存，请先保存以更新数据库后，再输入数据！";
  EXPECT_EQ(notes, 1);
}

}  // namespace

namespace {

using OwnerServingOnce = mhtest::ClipboardOwnerServingOnce;

TEST_F(RecordEntryTest, APasteTakesTheClipboardsPlainTextOnce) {
  open({{"客户", "0"}});
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->focusBlock(1);
  type(QStringLiteral("付款方："));

  auto* owner = new OwnerServingOnce;  // the clipboard owns it
  QGuiApplication::clipboard()->setMimeData(owner);
  owner->asks = 0;  // the paste's asks only
  QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(owner->asks, 1);
  EXPECT_EQ(text(1), "付款方：甲方公司");
  QGuiApplication::clipboard()->clear();
}

// The counter fell behind the stored numbers (a restored or imported file):
// a new record shows the number its save takes, and the save says nothing
// of a number no record holds.
TEST_F(RecordEntryTest, ANewRecordShowsTheNumberItsSaveTakes) {
  open({{"号码", "0", "C/1/K1001"}, {"客户", "0"}});
  bill.numberControl.value = QStringLiteral("K1001");
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  for (const char* number : {"K2001", "K2249"}) RecordWriter(fileStore()).save(bill.tpl, record({number, "旧"}));
  entry->reloadGrid();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  window->commands().run(mh::ToolbarCommand::New);
  EXPECT_EQ(text(1), "K2250");
  window->focusBlock(2);
  type(QStringLiteral("新客户"));
  script->answers.enqueue(Dialogs::Answer::Ok);
  entry->saving().saveRecord(true);
  EXPECT_EQ(fileStore().recordById(0).text(1), "K2250");
  EXPECT_EQ(text(1), "K2250");
  EXPECT_EQ(bill.numberControl.value, "K2251");
  ASSERT_FALSE(script->messages().isEmpty());
  const QString report = script->messages().last();
  EXPECT_TRUE(report.contains("号码控制：K2250")) << report.toStdString();
  EXPECT_FALSE(report.contains("已被保存过的记录使用")) << report.toStdString();
}

// Double-clicking a photo box: refused with a word while the blocks are
// being designed; in the locked state the chosen picture fills the box's
// width, the box takes its proportions, and the record in the blocks shows
// (and so previews and prints) it before it is saved.
TEST_F(RecordEntryTest, PhotoBoxDoubleClickChoosesAPictureFittedToTheBoxWidth) {
  setBlocks({{"客户", "0"}, {"照片", "0", "F/1/p1"}});
  window->show();
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-A")));
  PictureBox* box = mh::testing::controlsOf(*window).billCanvas()->findChild<PictureBox*>(QStringLiteral("photoBox(1)"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  // A block 120 pixels wide.
  view(2)->setGeometry(40, 50, 120, 24);
  QImage picture(800, 400, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (int y = 0; y < 400; ++y)
    for (int x = 400; x < 800; ++x) picture.setPixelColor(x, y, Qt::blue);
  const QString path = folder.file(QStringLiteral("照片.jpg"));
  ASSERT_TRUE(picture.save(path, "JPG", 95));

  window->openBill().locked = false;
  script->paths.enqueue(path);
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(script->messages(), QStringList{"切换至锁定状态后再双击更换图片！"});
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Information);
  EXPECT_TRUE(entry->photoBoxes().shownPhotos().isEmpty());

  window->openBill().locked = true;
  script->shown.clear();
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_EQ(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].kind, "open");
  EXPECT_EQ(script->shown[0].title, "请选择一个图片或照片");
  EXPECT_EQ(box->geometry(), QRect(40, 74, 120, 60));
  const QImage shown = box->grab().toImage();
  // The left half red, the right half blue: the whole picture, squeezed.
  const auto reddish = [](QColor c) { return c.red() > 200 && c.blue() < 60; };
  const auto bluish = [](QColor c) { return c.blue() > 200 && c.red() < 60; };
  EXPECT_TRUE(reddish(shown.pixelColor(30, 30))) << shown.pixelColor(30, 30).name().toStdString();
  EXPECT_TRUE(bluish(shown.pixelColor(90, 30))) << shown.pixelColor(90, 30).name().toStdString();
  EXPECT_TRUE(bluish(shown.pixelColor(117, 57)));
  const QHash<BlockNumber, QImage> photos = entry->photoBoxes().shownPhotos();
  ASSERT_TRUE(photos.contains(BlockNumber(2)));
  EXPECT_EQ(photos[BlockNumber(2)].size(), QSize(800, 400));

  // Cancelling the file dialog changes nothing.
  QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(box->geometry(), QRect(40, 74, 120, 60));
  EXPECT_EQ(entry->photoBoxes().shownPhotos()[BlockNumber(2)].size(), QSize(800, 400));
}

// A one-colour PNG keeps its colour as a palette of one bit a pixel, as
// `convert xc:orange` writes it: chosen by a double click, it shows orange in
// the photo box, as the same colour without a palette does.
TEST_F(RecordEntryTest, APalettePictureChosenForAPhotoBoxShowsItsColour) {
  setBlocks({{"客户", "0"}, {"照片", "0", "F/1/p1"}});
  window->show();
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-A")));
  PictureBox* box = mh::testing::controlsOf(*window).billCanvas()->findChild<PictureBox*>(QStringLiteral("photoBox(1)"));
  ASSERT_NE(box, nullptr);
  view(2)->setGeometry(40, 50, 120, 24);
  const QRgb orange = qRgb(255, 165, 0);
  for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_RGB32}) {
    QImage picture(300, 300, format);
    if (format == QImage::Format_Mono) {
      picture.setColorTable({orange, qRgb(255, 255, 255)});
      picture.fill(0);
    } else {
      picture.fill(orange);
    }
    const QString path = folder.file(QStringLiteral("p300-%1.png").arg(int(format)));
    ASSERT_TRUE(picture.save(path, "PNG"));
    ASSERT_EQ(QImage(path).format(), format);
    script->paths.enqueue(path);
    QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(box->geometry(), QRect(40, 74, 120, 120));
    const QImage shown = box->grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(60, 61), QPoint(119, 119)})
      EXPECT_EQ(shown.pixel(at), orange) << int(format) << " at " << at.x() << "," << at.y();
  }
}

// Each record shown brings its own picture: one without a picture leaves
// no picture of the record before in the box, which then shows where to
// double-click (a dashed frame as wide as the block, and the hint).
TEST_F(RecordEntryTest, ARecordWithoutPictureShowsAnEmptyFramedBoxNotThePreviousPicture) {
  setBlocks({{"客户", "0"}, {"照片", "0", "F/1/p1"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  RecordWriter(fileStore()).save(bill.tpl, record({"甲", ""}));
  RecordWriter(fileStore()).save(bill.tpl, record({"乙", ""}));
  QImage red(80, 40, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(red.save(&buffer, "JPG"));
  {
    auto db = dao::Database::open(dbPath());
    db->execute(QStringLiteral("INSERT INTO photo ([票据代码],[票据记录号],[字段号],[图号],PhotoId,PhotoPicture) "
                               "VALUES ('01-A','2','2','1','p1',?)"),
                {jpeg});
    db->close();
  }
  window->show();
  ASSERT_TRUE(window->billTypes().openBillType(QStringLiteral("01-A")));
  view(2)->setGeometry(40, 50, 120, 24);
  entry->reloadGrid();
  PictureBox* box = mh::testing::controlsOf(*window).billCanvas()->findChild<PictureBox*>(QStringLiteral("photoBox(1)"));
  ASSERT_NE(box, nullptr);
  const auto reds = [](const QImage& shown) {
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (QColor c = shown.pixelColor(x, y); c.red() > 200 && c.green() < 60) ++n;
    return n;
  };
  const auto expectEmptyFrame = [&](const char* when) {
    EXPECT_EQ(box->geometry(), QRect(40, 74, 120, 120)) << when;
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(reds(shown), 0) << when;
    for (int x : {0, 119}) {  // the dashed left and right edges of the frame
      int dark = 0;
      for (int y = 30; y < 110; ++y) dark += shown.pixelColor(x, y).lightness() < 200;
      EXPECT_GT(dark, 20) << when << " x " << x;
    }
    EXPECT_EQ(shown.pixelColor(60, 100), QColor(Qt::white)) << when;
    int ink = 0;  // the hint along the top
    for (int y = 2; y < 20; ++y)
      for (int x = 2; x < 110; ++x) ink += shown.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(ink, 20) << when;
  };

  entry->selectGridRow(1);  // 乙, ID 2, with its picture
  ASSERT_EQ(entry->currentRecordId(), 2);
  EXPECT_EQ(box->geometry(), QRect(40, 74, 120, 60));
  EXPECT_GT(reds(box->grab().toImage()), 120 * 60 * 9 / 10);
  entry->selectGridRow(2);  // 甲, ID 1, none
  ASSERT_EQ(entry->currentRecordId(), 1);
  expectEmptyFrame("record 1");
  entry->selectGridRow(1);
  EXPECT_GT(reds(box->grab().toImage()), 120 * 60 * 9 / 10);
  entry->startNewRecord(1);
  expectEmptyFrame("new record");
}

TEST_F(RecordEntryTest, FormatRecordValueShowsTheFormulasDecimals) {
  struct Case { const char* code; const char* value; const char* shown; } cases[] = {
      {"A/1/2$2", "7", "7.00"}, {"B/3/1+2$2", "12.345", "12.35"}, {"A/1/2$0", "12", "12."},
      {"A/1/2$-1", "12", "12."}, {"A/1/2", "12.345", "12.345"},   {"1/1/2$2", "7", "7"},
      {"A/1/2$2", "", ""},      {"A/1/2$2", "abc", "abc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecordEntry::FormatRecordValue(QString::fromUtf8(c.code), QString::fromUtf8(c.value)), QString::fromUtf8(c.shown)) << c.code << c.value;
}

TEST_F(RecordEntryTest, NewRecordSaveAndTheHistoryList) {
  open({{"号码", "0", "C/1/K0001"}, {"客户", "0"}, {"备注", "0"}});
  bill.numberControl.value = QStringLiteral("K0001");
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  // First record: the statistics preparation is the one modal the test
  // cannot script, so the database is built here as it would.
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  for (const char* customer : {"北京甲", "上海乙", "北京丙"}) {
    window->commands().run(mh::ToolbarCommand::New);
    ASSERT_TRUE(entry->newRecordPending());
    EXPECT_EQ(text(1), bill.numberControl.value);
    window->focusBlock(2);
    type(QString::fromUtf8(customer));
    script->answers.enqueue(Dialogs::Answer::Ok);
    entry->saving().saveRecord(true);
  }
  EXPECT_EQ(fileStore().count(), 3);
  EXPECT_EQ(bill.numberControl.value, "K0004");
  EXPECT_EQ(fileStore().recordById(0).text(1), "K0003");
  ASSERT_FALSE(script->messages().isEmpty());
  EXPECT_TRUE(script->messages().last().startsWith("【成功保存1】")) << script->messages().last().toStdString();
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Information);

  // Typing: the key after "北" looks up "北" and lists the newest first.
  window->commands().run(mh::ToolbarCommand::New);
  window->focusBlock(2);
  window->designer().setCurrentBlock(2);
  type(QStringLiteral("北"));
  type(QStringLiteral("j"));
  ASSERT_TRUE(window->recordPanel().historyList().isVisible());
  ASSERT_EQ(window->recordPanel().historyList().count(), 2);
  EXPECT_EQ(window->recordPanel().historyList().item(0)->text(), "北京丙");
  {
    // Its rows show whole, under the block, in light yellow with blue
    // underlined 宋体 10.5.
    QListWidget& tip = window->recordPanel().historyList();
    for (int i = 0; i < tip.count(); ++i)
      EXPECT_TRUE(tip.viewport()->rect().contains(tip.visualItemRect(tip.item(i)))) << i;
    EXPECT_GE(tip.viewport()->height(), 5 * tip.visualItemRect(tip.item(0)).height());
    EXPECT_EQ(tip.geometry().top(), view(2)->geometry().bottom() + 1);
    EXPECT_EQ(tip.font().family(), "宋体");
    EXPECT_EQ(tip.font().pointSizeF(), 10.5);
    EXPECT_TRUE(tip.font().underline());
    const QImage shot = tip.grab().toImage();
    const QPoint belowTheRows(tip.viewport()->width() / 2, tip.viewport()->height() - 3);
    EXPECT_EQ(shot.pixelColor(tip.viewport()->mapTo(&tip, belowTheRows)), QColor(255, 255, 225));
    tip.setCurrentRow(-1);
    const QImage rows = tip.grab().toImage();
    const QRect first = tip.visualItemRect(tip.item(0)).translated(tip.viewport()->mapTo(&tip, QPoint(0, 0)));
    int bluePixels = 0;
    for (int y = first.top(); y <= first.bottom(); ++y)
      for (int x = first.left(); x <= first.right(); ++x) {
        const QColor c = rows.pixelColor(x, y);
        bluePixels += c.blue() > 200 && c.red() < 80 && c.green() < 80;
      }
    EXPECT_GT(bluePixels, 10);
  }
  QTest::keyClick(focused(), Qt::Key_Down);
  QTest::keyClick(focused(), Qt::Key_Down);
  // Enter takes the entry into the block and goes on to the next one.
  QTest::keyClick(focused(), Qt::Key_Return);
  EXPECT_EQ(text(2), "北京甲");
  EXPECT_FALSE(window->recordPanel().historyList().isVisible());
  EXPECT_TRUE(view(3)->isAncestorOf(focused()));

  // Every reader takes the record being typed, never a widget: the save
  // stores what the blocks hold, all of it.
  type(QStringLiteral("第三块"));
  script->answers.enqueue(Dialogs::Answer::Ok);
  entry->saving().saveRecord(true);
  EXPECT_EQ(entry->typedRecord().record.text(2), "北京甲");
  EXPECT_EQ(fileStore().recordById(0).text(2), "北京甲");
  EXPECT_EQ(fileStore().recordById(0).text(3), "第三块");

  // F6 in the block's editor recomputes: the number block gets its number back.
  window->commands().run(mh::ToolbarCommand::New);
  window->focusBlock(1);
  type(QStringLiteral("x"));
  ASSERT_EQ(text(1), "x");
  QTest::keyClick(focused(), Qt::Key_F6);
  EXPECT_EQ(text(1), bill.numberControl.value);
}

// Up and Down move the shown history list's selection round its ends and
// put nothing into the block; the block's editor still takes the key, so the
// caret moves between the lines of a block as it does without the list.
TEST_F(RecordEntryTest, UpAndDownGoRoundTheHistoryListAndStillMoveTheCaret) {
  open({{"客户", "0"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  for (const char* customer : {"北京甲", "北京乙", "北京丙"}) RecordWriter(fileStore()).save(bill.tpl, record({customer}));
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  entry->startNewRecord(1);
  window->focusBlock(1);
  window->designer().setCurrentBlock(1);
  type(QStringLiteral("北"));
  QTest::keyClick(focused(), Qt::Key_Return, Qt::ControlModifier);  // looks up 北, caret on line 2
  QListWidget& list = window->recordPanel().historyList();
  ASSERT_TRUE(list.isVisible());
  ASSERT_EQ(list.count(), 3);
  ASSERT_EQ(list.item(0)->text(), "北京丙");

  QTest::keyClick(focused(), Qt::Key_Up);  // nothing selected yet: the first entry; caret to line 1
  EXPECT_EQ(list.currentRow(), 0);
  QTest::keyClick(focused(), Qt::Key_Up);  // from the first to the last
  EXPECT_EQ(list.currentRow(), 2);
  QTest::keyClick(focused(), Qt::Key_Down);  // from the last to the first; caret to line 2
  EXPECT_EQ(list.currentRow(), 0);
  QTest::keyClick(focused(), Qt::Key_Up);  // caret back to line 1
  EXPECT_EQ(list.currentRow(), 2);
  EXPECT_EQ(text(1), "北\n");
  type(QStringLiteral("x"));
  EXPECT_EQ(text(1), "x北\n");
}

}  // namespace

namespace {

TEST_F(RecordEntryTest, RecordToolbarMovesThroughTheGridAndOpensTheImport) {
  openWithThreeCustomers();
  if (HasFatalFailure()) return;
  RecordToolbar& toolbar = *window->recordPanel().connectRecordToolbar(*entry, {});

  toolbar.run(RecordToolbarCommand::Last);  // last row: the oldest record
  EXPECT_EQ(text(1), "甲");
  toolbar.run(RecordToolbarCommand::Previous);  // previous
  EXPECT_EQ(text(1), "乙");
  toolbar.run(RecordToolbarCommand::First);  // first row: the newest
  EXPECT_EQ(text(1), "丙");
  toolbar.run(RecordToolbarCommand::Previous);  // already at the top: stays
  EXPECT_EQ(entry->currentGridRow(), 1);
  toolbar.run(RecordToolbarCommand::Next);
  EXPECT_EQ(text(1), "乙");

  // The import button opens the import dialog of the open bill type.
  QString shownTitle;
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      shownTitle = dialog->windowTitle();
      dialog->close();
    }
  });
  toolbar.run(RecordToolbarCommand::Import);
  EXPECT_EQ(shownTitle, QStringLiteral("引入Excel数据：") + bill.tpl.code);
  EXPECT_EQ(RecordToolbar::toolTipFor(RecordToolbarCommand::BatchPrint), "批量打印...");
}

// A host that answers as told and notes what the toolbar asked of it.
class RecordingToolbarHost : public RecordToolbarHost {
 public:
  QWidget* owner() override { return nullptr; }
  void putAwayReportList() override { ++putAways; }
  bool checkPermission(ProtectedAction action) override {
    gates << action;
    return allow;
  }
  std::optional<RecordQuery> chooseCondition(const BillTemplate&, const QString& recordDb,
                                             const RecordQuery&) override {
    conditionDatabases << recordDb;
    return answer;
  }

  bool allow = false;
  std::optional<RecordQuery> answer;
  int putAways = 0;
  QVector<ProtectedAction> gates;
  QStringList conditionDatabases;
};

// The query button passes the gate before the condition dialog opens; a
// condition chosen lists the grid anew and shows its first record.
TEST_F(RecordEntryTest, QueryButtonAsksTheGateBeforeTheConditionDialog) {
  openWithThreeCustomers();
  if (HasFatalFailure()) return;
  RecordingToolbarHost host;
  RecordToolbar toolbar(mh::testing::controlsOf(*window).recordToolbarButtons(), *entry, host);

  QTest::mouseClick(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::Condition), Qt::LeftButton);
  EXPECT_EQ(host.gates, QVector<ProtectedAction>{ProtectedAction::QueryConditions});
  EXPECT_TRUE(host.conditionDatabases.isEmpty());

  host.allow = true;
  host.answer = RecordQuery{{}, RecordOrder::OldestFirst};
  QTest::mouseClick(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::Condition), Qt::LeftButton);
  EXPECT_EQ(host.conditionDatabases, QStringList{RecordDatabasePath(bill.tpl.code)});
  EXPECT_EQ(entry->query().order, RecordOrder::OldestFirst);
  EXPECT_EQ(text(1), "甲");  // the oldest record is now the grid's first

  gestures::send(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::Last), QEvent::MouseMove, {5, 5}, Qt::NoButton);
  gestures::send(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::SavedReports), QEvent::MouseMove, {5, 5}, Qt::NoButton);
  EXPECT_EQ(host.putAways, 1);  // not over the report button itself
}

// The record a condition lets through first shows its texts as stored, a
// formula block's number without the decimals a row selection adds, and the
// grid keeps the focus; showing it changes nothing to save.
TEST_F(RecordEntryTest, TheFirstRecordAfterAQueryShowsItsStoredTexts) {
  open({{"客户", "0"}, {"金额", "2", "A/1/1$2"}});
  RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), dbPath(), {}, roles(), {}};
  ASSERT_TRUE(BuildRecordDatabase(build).ok);
  RecordWriter(fileStore()).save(bill.tpl, record({"甲", "7"}));
  RecordWriter(fileStore()).save(bill.tpl, record({"乙", "12.345"}));
  entry->reloadGrid();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  RecordingToolbarHost host;
  RecordToolbar toolbar(mh::testing::controlsOf(*window).recordToolbarButtons(), *entry, host);
  entry->selectGridRow(2);
  EXPECT_EQ(text(2), "7.00");  // a row selection shows the formula's decimals

  host.allow = true;
  host.answer = RecordQuery{{}, RecordOrder::OldestFirst};
  QTest::mouseClick(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::Condition), Qt::LeftButton);
  EXPECT_EQ(entry->currentGridRow(), 1);
  EXPECT_EQ(text(1), "甲");
  EXPECT_EQ(text(2), "7");
  EXPECT_TRUE(window->recordPanel().recordGrid().hasFocus());
  EXPECT_FALSE(entry->recordChanged());
}

// The record toolbar's 新增 goes through the main toolbar's command and
// leaves the focus in the first block, a refused second new record included.
TEST_F(RecordEntryTest, TheRecordToolbarsNewButtonLeavesTheFocusInTheFirstBlock) {
  openWithThreeCustomers();
  if (HasFatalFailure()) return;
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->recordPanel().connectRecordToolbar(*entry, {});
  entry->selectGridRow(1);
  QWidget* newButton = mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::NewRecord);
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    window->recordPanel().recordGrid().setFocus();
    ASSERT_TRUE(window->recordPanel().recordGrid().hasFocus());
    const qsizetype told = script->messages().size();
    QTest::mouseClick(newButton, Qt::LeftButton);
    EXPECT_TRUE(entry->newRecordPending());
    EXPECT_EQ(script->messages().size() > told, refused);
    EXPECT_TRUE(focused() == view(1) || view(1)->isAncestorOf(focused()));
  }
  EXPECT_EQ(script->messages().last(), "上次新增明细还没有保存，现在不需要再新增！");
}

// Each record toolbar button, found by its name and clicked with the mouse,
// runs its own command and nothing else's: the moves start from rows that
// tell the four apart, the commands handed on are the toolbar's signals.
TEST_F(RecordEntryTest, EachRecordToolbarButtonRunsItsOwnCommand) {
  openWithThreeCustomers();
  if (HasFatalFailure()) return;
  RecordingToolbarHost host;
  host.allow = true;
  RecordToolbar toolbar(mh::testing::controlsOf(*window).recordToolbarButtons(), *entry, host);
  QStringList signalled;
  QObject::connect(&toolbar, &RecordToolbar::newRecordRequested, [&] { signalled << QStringLiteral("新增明细"); });
  QObject::connect(&toolbar, &RecordToolbar::batchPrintRequested, [&] { signalled << QStringLiteral("批量打印"); });
  QObject::connect(&toolbar, &RecordToolbar::savedReportsRequested, [&] { signalled << QStringLiteral("报表列表"); });
  // A modal window the command opens is noted by its title and closed.
  QStringList windows;
  struct WindowCloser : QObject {
    QStringList* titles = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      auto* w = qobject_cast<QWidget*>(watched);
      if (event->type() == QEvent::Show && w && w->isWindow() && w->isModal()) {
        *titles << w->windowTitle();
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
      }
      return false;
    }
  } closer;
  closer.titles = &windows;
  qApp->installEventFilter(&closer);

  qsizetype shownBefore = 0;
  const auto seen = [&] {
    QStringList what{QStringLiteral("行%1").arg(entry->currentGridRow())};
    for (const ProtectedAction gate : host.gates) what << QStringLiteral("权限:") + ActionText(gate);
    for (qsizetype i = shownBefore; i < script->shown.size(); ++i)
      what << (script->shown[i].kind == QLatin1String("message") ? QStringLiteral("message:") + script->shown[i].text.left(5)
                                                                  : script->shown[i].kind);
    what += QStringList(host.conditionDatabases.size(), QStringLiteral("查询条件"));
    what << signalled << windows;
    host.gates.clear(), host.conditionDatabases.clear(), signalled.clear(), windows.clear();
    shownBefore = script->shown.size();
    return what;
  };
  struct Case {
    const char* name;
    int startRow;
    QStringList ran;
  };
  const Case cases[] = {
      {"firstRecordButton", 3, {"行1"}},
      {"previousRecordButton", 3, {"行2"}},
      {"nextRecordButton", 1, {"行2"}},
      {"lastRecordButton", 1, {"行3"}},
      {"newRecordButton", 1, {"行1", "新增明细"}},
      {"removeDuplicatesButton", 1, {"行1", "message:未发现重复"}},
      {"deleteRecordButton", 1, {"行1", "message:确实要删除"}},  // "否": nothing deleted
      {"exportButton", 1, {"行1", "save"}},                      // the file dialog, cancelled
      {"importButton", 1, {"行1", "引入Excel数据：01-A"}},
      {"batchPrintButton", 1, {"行1", "批量打印"}},
      {"conditionButton", 1, {"行1", "权限:设置查询条件", "查询条件"}},
      {"savedReportsButton", 1, {"行1", "权限:运行报表设置向导", "报表列表"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entry->selectGridRow(c.startRow);
    seen();
    auto* button = window->findChild<PictureBox*>(QString::fromLatin1(c.name));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen(), c.ran);
  }
  EXPECT_EQ(fileStore().count(), 3);
}

}  // namespace
