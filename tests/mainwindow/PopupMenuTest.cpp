// The popup-menu host: insertion modes and save options written back to
// Set.ini, the help text, and the statistics preparation item.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <QPixmap>

#include "HelpDialog.h"
#include "CentredOnScreen.h"
#include "PopupMenus.h"
#include "HelpText.h"
#include "MainWindowFixture.h"
#include "ToolbarCommands.h"
#include "common/IniSettings.h"
#include "common/Skin.h"

using namespace mh;

class PopupMenuTest : public MainWindowFixture {
 protected:
  void layoutOnce() {
    window->resize(1200, 800);
    window->layoutPass();
  }
  static QString ini(const char* key) { return ReadIniValue("公共参数", key); }
};

TEST_F(PopupMenuTest, LayoutShowsAndStoresTheInsertionModeOfTheState) {
  WriteIniValue("公共参数", "字块插入方式", "7");
  ASSERT_TRUE(loadWindow());
  layoutOnce();
  EXPECT_EQ(ini("明细记录插入方式"), QStringLiteral("1"));
  EXPECT_TRUE(window->popupMenus().newBlankRecordAction->isChecked());
  EXPECT_EQ(window->popupMenus().shownModeDigit(), QStringLiteral("1"));

  WriteIniValue("公共参数", "明细记录插入方式", "3");
  layoutOnce();
  EXPECT_TRUE(window->popupMenus().copyLastRecordTextsAction->isChecked());
  EXPECT_FALSE(window->popupMenus().newBlankRecordAction->isChecked());
  EXPECT_EQ(window->popupMenus().shownModeDigit(), QStringLiteral("3"));

  openBill(QStringLiteral("01-P01"), 1);
  window->commands().run(mh::ToolbarCommand::Lock);  // unlocked: the block mode is shown
  layoutOnce();
  EXPECT_EQ(ini("字块插入方式"), QStringLiteral("1"));
  EXPECT_TRUE(window->popupMenus().newBlankBlockAction->isChecked());

  window->popupMenus().copyLastBlockAction->trigger();  // chosen from the menu
  EXPECT_EQ(ini("字块插入方式"), QStringLiteral("2"));
  EXPECT_TRUE(window->popupMenus().copyLastBlockAction->isChecked());
  EXPECT_FALSE(window->popupMenus().newBlankBlockAction->isChecked());
  EXPECT_EQ(window->popupMenus().shownModeDigit(), QStringLiteral("2"));
  window->commands().run(mh::ToolbarCommand::New);  // a copy of block 1: its width
  ASSERT_EQ(window->openBill().tpl.count(), 2);
  EXPECT_EQ(window->openBill().tpl.block(2).width.mm(), window->openBill().tpl.block(1).width.mm());
}

TEST_F(PopupMenuTest, SaveOptionToggles) {
  ASSERT_TRUE(loadWindow());
  window->popupMenus().toggleSaveWithoutConversion();
  EXPECT_EQ(ini("保存时自动转换"), QStringLiteral("1"));
  EXPECT_TRUE(window->popupMenus().saveWithoutConversion());
  window->popupMenus().toggleSaveWithoutConversion();
  EXPECT_EQ(ini("保存时自动转换"), QStringLiteral("0"));
  EXPECT_FALSE(window->popupMenus().saveWithoutConversion());
}

TEST_F(PopupMenuTest, SkinItemsAndHelpText) {
  writeGbk("hlp.txt", QStringLiteral("  第一行  \r\n\r\n第三行\r\n"));
  ASSERT_TRUE(loadWindow());
  PopupMenus& zc = window->popupMenus();
  ASSERT_EQ(zc.skinActions.size(), 2);  // two skin folders
  const int chosen = zc.skinActions[0]->text() == QStringLiteral("新心情") ? 0 : 1;
  zc.chooseSkin(chosen);
  EXPECT_TRUE(zc.skinActions[chosen]->isChecked());
  EXPECT_FALSE(zc.skinActions[1 - chosen]->isChecked());
  EXPECT_EQ(SkinName(), QStringLiteral("新心情"));
  EXPECT_EQ(ini("皮肤"), QStringLiteral("新心情"));
  EXPECT_EQ(script->last()->text, QStringLiteral("皮肤更改将在下次进入本软件时时生效"));
  EXPECT_EQ(window->helpDialog().helpTextEdit->toPlainText(), QStringLiteral("第一行\n\n第三行"));
  EXPECT_EQ(ReadHelpText(folder.file("hlp.txt")), QStringLiteral("第一行\r\n\r\n第三行"));
}

class StatisticsItemTest : public PopupMenuTest {
 protected:
  void makeRecordDb(int blockColumns) {
    auto db = dao::Database::open(folder.file("data/data_01-P01.dat"), dao::Database::OpenMode::Create);
    QString sql = QStringLiteral("CREATE TABLE pj_rec (ID INTEGER PRIMARY KEY");
    for (int i = 1; i <= blockColumns; ++i) sql += QStringLiteral(", [第%1列] TEXT").arg(i);
    db->execute(sql + QStringLiteral(")"));
    db->close();
  }
};

TEST_F(StatisticsItemTest, FewerColumnsThanBlocksSupplementsAndKeepsRecords) {
  ASSERT_TRUE(loadWindow());
  openBill(QStringLiteral("01-P01"), 5);
  makeRecordDb(4);
  script->answers.enqueue(Dialogs::Answer::Yes);
  window->popupMenus().prepareStatistics();
  EXPECT_TRUE(gates.isEmpty());
  EXPECT_EQ(script->last()->title, QStringLiteral("请求慎重确认"));
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("当前数据库中有4个位置，但您新建的字块数为5")));
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已保存的记录将保留")));
  EXPECT_EQ(calls, QStringList{"StatisticRolesDialog(补)"});
}

TEST_F(StatisticsItemTest, RebuildSaysRecordsAreDeletedAndLeavesTheBackupToThePreparation) {
  const QString backup = folder.file("backup");
  WriteIniValue("公共参数", "备份目录", backup);
  QDir().mkpath(backup);
  ASSERT_TRUE(loadWindow());
  openBill(QStringLiteral("01-P01"), 5);
  makeRecordDb(6);
  script->answers.enqueue(Dialogs::Answer::No);
  window->popupMenus().prepareStatistics();
  EXPECT_TRUE(script->last()->text.contains(QStringLiteral("已保存的全部记录将被删除")));
  EXPECT_TRUE(calls.isEmpty());
  EXPECT_TRUE(QDir(backup).isEmpty());

  script->answers.enqueue(Dialogs::Answer::Yes);
  window->popupMenus().prepareStatistics();
  EXPECT_EQ(calls, QStringList{"StatisticRolesDialog(新)"});
  // One copy only: the preparation makes it (and names it) before rebuilding.
  EXPECT_TRUE(QDir(backup).isEmpty());
}

// Without a bill type the item only explains; with one it opens the
// preparation straight away, whatever right the operator lacks: it asks for
// none (the rebuild keeps the old file as a backup set and loses nothing).
TEST_F(StatisticsItemTest, NoBillChangesNothingAndTheItemAsksForNoRight) {
  ASSERT_TRUE(loadWindow());
  window->popupMenus().editStatisticRolesAction->trigger();
  EXPECT_TRUE(script->last()->text.startsWith(QStringLiteral("我们为每一种票据独立建立一个数据库")));
  EXPECT_TRUE(calls.isEmpty());
  openBill(QStringLiteral("01-P01"), 2);
  gateAnswer = false;
  window->popupMenus().editStatisticRolesAction->trigger();
  EXPECT_TRUE(gates.isEmpty());
  EXPECT_EQ(calls, QStringList{"StatisticRolesDialog(新)"});
}

TEST_F(PopupMenuTest, HelpDialogOpensOnTheVersionNotesAndOrganisationItemsAreNamed) {
  ASSERT_TRUE(loadWindow());
  HelpDialog& zc = window->helpDialog();
  // The window stands left of and above the screen's middle (400, 300).
  window->setGeometry(-200, 0, 1002, 500);
  window->show();
  window->grab();
  window->commands().run(mh::ToolbarCommand::Help);
  EXPECT_TRUE(zc.isVisible());
  // The dialog opens in the screen's middle, not the window's: its inner
  // area of 8055 x 6255 twips, 537 x 417 pixels, inside a fixed border two
  // pixels wide, 541 x 421 in all.
  const QRect screen = zc.screen()->availableGeometry();
  EXPECT_EQ(zc.geometry(), QRect(screen.center() - QPoint(270, 210), QSize(541, 421)));
  const QWidget* inner = zc.findChild<QWidget*>(QStringLiteral("innerArea"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->geometry(), QRect(2, 2, 537, 417));
  EXPECT_TRUE(zc.versionNotesButton->isChecked());
  EXPECT_FALSE(zc.versionNotesPicture->isHidden());
  EXPECT_TRUE(zc.helpTextEdit->isHidden());
  // The version notes are a picture filling the page, written from top to
  // bottom, not a name and a number alone.
  const QImage notes = zc.versionNotesPicture->pixmap().toImage();
  ASSERT_EQ(notes.size(), zc.versionNotesPicture->size());
  int inkRows = 0;
  for (int y = 0; y < notes.height(); ++y) {
    bool ink = false;
    for (int x = 4; x < notes.width() - 4 && !ink; ++x) ink = qGray(notes.pixel(x, y)) < 110;
    inkRows += ink;
  }
  EXPECT_GT(inkRows, notes.height() / 3);
  // Its background, beside the page, is the gradient RGB(255 - y, 222, 222)
  // of the box it stands on, whose row 0 lies 20 twips (a pixel) above the
  // inner area: row y at 1 + y in the dialog. Also when the window around it
  // was rendered before it was first shown.
  const QImage shown = zc.grab().toImage();
  for (int y : {20, 100, 250})
    EXPECT_EQ(shown.pixelColor(5, 1 + y), QColor(255 - y, 222, 222)) << y;
  // Without a title bar it still has a fixed border, raised, two pixels wide:
  // light along the top and left edges, dark along the bottom and right ones.
  for (int y : {20, 208, 400})
    for (int x : {0, 1}) EXPECT_GT(qGray(shown.pixel(x, y)) - qGray(shown.pixel(540 - x, y)), 40) << x << "," << y;
  for (int x : {20, 268, 520})
    for (int y : {0, 1}) EXPECT_GT(qGray(shown.pixel(x, y)) - qGray(shown.pixel(x, 420 - y)), 40) << x << "," << y;
  zc.helpButton->click();
  EXPECT_FALSE(zc.versionNotesButton->isChecked());
  EXPECT_FALSE(zc.helpTextEdit->isHidden());
  zc.helpButton->click();  // a pressed page button stays pressed
  EXPECT_TRUE(zc.helpButton->isChecked());
  zc.closeButton->click();
  EXPECT_FALSE(zc.isVisible());

  QStringList captions;
  for (QAction* a : window->popupMenus().organisationActions) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"本单位名称", "本单位英文或简称", "本单位网址", "本单位地址", "本单位联络方式"}));
}

// The help dialog moves with any mouse button pressed on its own surface:
// the strip its background box leaves free along the bottom edge of the
// inner area, the dialog's row 418 (a 2-pixel border, 417 inner rows, the box
// a pixel up). A press on the box, on a control or on the border moves
// nothing.
TEST_F(PopupMenuTest, HelpDialogMovesWithAnyButtonFromTheStripAlongItsBottomEdge) {
  ASSERT_TRUE(loadWindow());
  window->show();
  window->commands().run(mh::ToolbarCommand::Help);
  HelpDialog& zc = window->helpDialog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&zc));
  QWindow* native = zc.windowHandle();
  // Presses at from, moves the pointer 10, 5 and then 30, 20 pixels towards
  // the dialog's middle and releases there; returns how far the dialog went,
  // counted in that direction.
  const auto drag = [&](Qt::MouseButton button, QPoint from) {
    const QPoint start = zc.pos();
    const QPoint pressed = zc.mapToGlobal(from);
    const QPoint way(from.x() < 270 ? 1 : -1, from.y() < 210 ? 1 : -1);
    QTest::mousePress(native, button, {}, from);
    for (QPoint step : {QPoint(10, 5), QPoint(30, 20)})
      QTest::mouseMove(native, zc.mapFromGlobal(pressed + QPoint(step.x() * way.x(), step.y() * way.y())));
    QTest::mouseRelease(native, button, {}, zc.mapFromGlobal(pressed + QPoint(30 * way.x(), 20 * way.y())));
    const QPoint moved = zc.pos() - start;
    zc.move(start);
    return QPoint(moved.x() * way.x(), moved.y() * way.y());
  };
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton})
    for (QPoint strip : {QPoint(2, 418), QPoint(270, 418), QPoint(538, 418)})
      EXPECT_EQ(drag(button, strip), QPoint(30, 20)) << button << " " << strip.x();
  const QPoint title = zc.titleLabel->mapTo(&zc, QPoint(3, 3));
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
    for (QPoint elsewhere : {QPoint(270, 417), QPoint(5, 100), QPoint(300, 410), title, QPoint(0, 200),
                             QPoint(540, 200), QPoint(270, 419), QPoint(270, 1)})
      EXPECT_EQ(drag(button, elsewhere), QPoint(0, 0)) << button << " " << elsewhere.x() << "," << elsewhere.y();
  zc.hide();
}

TEST_F(PopupMenuTest, OrganisationMenuNeverOffersAHint) {
  ASSERT_TRUE(loadWindow());
  openBill(QStringLiteral("01-P01"), 2);
  // An older version stored the address box's hint; the contact is real.
  WriteIniValue("公司参数", "地址", "请填写贵单位的地址");
  WriteIniValue("公司参数", "联络", "李四 13900000000");
  auto* block = qobject_cast<BlockView*>(window->blockView(2));
  ASSERT_NE(block, nullptr);
  block->setText(QStringLiteral("旧文字"));
  window->popupMenus().popupOrganisationMenu(2);
  // The hint is no address: that entry reads as not filled in and empties
  // the block, never puts the hint into it.
  window->popupMenus().organisationActions[3]->trigger();  // 本单位地址
  EXPECT_EQ(block->text(), QString());
  window->popupMenus().organisationActions[4]->trigger();  // 本单位联络方式
  EXPECT_EQ(block->text(), QStringLiteral("李四 13900000000"));
}

// The skin menu ticks the skin the setting names; a setting written meanwhile
// (by another program) that names no skin folder ticks none, not the default
// skin the pictures fall back to.
TEST_F(PopupMenuTest, TheSkinMenuTicksOnlyTheSkinTheSettingNames) {
  ASSERT_TRUE(loadWindow());
  PopupMenus& zc = window->popupMenus();
  ASSERT_EQ(zc.skinActions.size(), 2);
  const struct {
    const char* setting;
    const char* ticked;  // "" = none
  } cases[] = {{"新心情", "新心情"}, {"默认皮肤", "默认皮肤"}, {"已删除的皮肤", ""}, {"默认皮肤/AN", ""}};
  for (const auto& c : cases) {
    WriteIniValue(QStringLiteral("公共参数"), QStringLiteral("皮肤"), QString::fromUtf8(c.setting));
    zc.popupSkins();
    QStringList ticked;
    for (QAction* a : zc.skinActions)
      if (a->isChecked()) ticked << a->text();
    zc.skinMenu->close();
    EXPECT_EQ(ticked.join(QLatin1Char(',')), QString::fromUtf8(c.ticked)) << c.setting;
  }
}

// The help dialog is drawn centred on the screen: it opens there wherever
// the main window stands, shown as the help button shows it.
TEST(HelpDialogPlace, OpensOnTheMiddleOfTheScreen) {
  mhtest::ExpectEachOpensCentredOnScreen({
      {"HelpDialog", [](QWidget& owner) { return std::make_unique<mh::HelpDialog>(owner); },
       [](QWidget& dialog) { static_cast<mh::HelpDialog&>(dialog).showHelp(); }},
  });
}
