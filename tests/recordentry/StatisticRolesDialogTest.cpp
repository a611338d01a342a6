// The statistics preparation dialog: the blocks listed, roles chosen with the floating picker by keys and clicks,
// a failed build that keeps the dialog open, and its fixed size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "platform/ScriptedDialogs.h"
#include "recordentry/StatisticRolesDialog.h"

using namespace mh;

namespace {

using Row = StatisticRolesDialog::Row;

// Each row of the role grid as "number|name|role", as the user reads it.
QStringList listed(const StatisticRolesDialog& dialog) {
  const auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("roleGrid"));
  QStringList rows;
  for (int r = 0; r < grid->rowCount(); ++r)
    rows << grid->item(r, 0)->text() + u'|' + grid->item(r, 1)->text() + u'|' + grid->item(r, 2)->text();
  return rows;
}

QComboBox* picker(StatisticRolesDialog& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("rolePicker")); }

// Opens the role picker and moves down its list with the keys to the entry
// `down` steps below the one shown.
void choose(StatisticRolesDialog& dialog, int down) {
  QTest::mouseClick(picker(dialog), Qt::LeftButton);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QWidget* list = popup->focusWidget() ? popup->focusWidget() : popup;
  for (int i = 0; i < down; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
}

// Clicks a cell of the role grid.
void clickCell(StatisticRolesDialog& dialog, int row, int column) {
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("roleGrid"));
  const QRect cell = grid->visualRect(grid->model()->index(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// A click on a listed row's role cell brings the picker over it; the
// choice is written into that row.
void pickRole(StatisticRolesDialog& dialog, int row, int down) {
  clickCell(dialog, row, 2);
  choose(dialog, down);
}

void click(StatisticRolesDialog& dialog, const char* button) {
  QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
}

// Keeps the roles of each build and answers with failure.
struct RecordingBuild : StatisticRolesBuild {
  QString buildWithRoles(const QVector<StatisticRole>& roles) override {
    built << roles;
    return failure;
  }
  QList<QVector<StatisticRole>> built;
  QString failure;
};

const QVector<Row> kBlocks{{1, QStringLiteral("号码"), StatisticRole::None},
                           {2, QStringLiteral("日期"), StatisticRole::Date},
                           {3, QString(), StatisticRole::Amount},
                           {4, QStringLiteral("  "), StatisticRole::None}};

TEST(StatisticRolesDialogTest, SupplementListsOnlyBlocksWithoutAColumnAndNamesUnnamedOnesByNumber) {
  DialogScript script;
  const StatisticRolesDialog fresh(QStringLiteral("01-A"), RecordDatabaseMode::New, kBlocks, 2, nullptr);
  EXPECT_EQ(listed(fresh), QStringList({"1|号码|0.非统计依据", "2|日期|1.日期", "3|字块3|2.数字", "4|字块4|0.非统计依据"}));
  const StatisticRolesDialog supplement(QStringLiteral("01-A"), RecordDatabaseMode::Supplement, kBlocks, 2, nullptr);
  EXPECT_EQ(listed(supplement), QStringList({"3|字块3|2.数字", "4|字块4|0.非统计依据"}));
  EXPECT_EQ(supplement.windowTitle(), "数据统计准备01-A");
  const QLabel* mode = supplement.findChild<QLabel*>(QStringLiteral("modeLabel"));
  EXPECT_EQ(mode->text(), "补");
  EXPECT_EQ(mode->font().family(), "宋体");
  EXPECT_EQ(mode->font().pointSizeF(), 14.25);
}

TEST(StatisticRolesDialogTest, TheChosenRolesAreBuiltAndAFailedBuildKeepsTheDialogOpen) {
  DialogScript script;
  RecordingBuild build;
  const QList<QVector<StatisticRole>>& built = build.built;
  build.failure = QStringLiteral("磁盘已满");
  StatisticRolesDialog dialog(QStringLiteral("01-A"), RecordDatabaseMode::Supplement, kBlocks, 2, &build);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  pickRole(dialog, 1, 1);  // block 4: 0.非统计依据 -> 1.日期
  EXPECT_EQ(listed(dialog).value(1), "4|字块4|1.日期");

  // "No" to the question: nothing is built.
  click(dialog, "confirmButton");
  EXPECT_EQ(script->last()->text, "各字块的格式关系到统计（汇总、平均、计数）结果的正确性，\r\n你确实已经设置完成了吗？");
  EXPECT_TRUE(built.isEmpty());
  EXPECT_TRUE(dialog.isVisible());

  // "Yes", and the build fails: its reason in a stop box, the dialog open with the roles chosen.
  script->answers.enqueue(Dialogs::Answer::Yes);
  click(dialog, "confirmButton");
  ASSERT_EQ(built.size(), 1);
  // Blocks 3 and 4 as listed and chosen; 1 and 2, not listed, as they came.
  EXPECT_EQ(built[0], (QVector<StatisticRole>{StatisticRole::None, StatisticRole::Date, StatisticRole::Amount,
                                              StatisticRole::Date}));
  EXPECT_EQ(script->last()->text, "磁盘已满");
  EXPECT_EQ(script->last()->icon, Dialogs::Icon::Critical);
  EXPECT_EQ(script->last()->title, QString::fromUtf8(kProgramTitle));  // no title of its own
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  // Confirmed again once the cause is gone: built, and the dialog closes.
  build.failure.clear();
  script->answers.enqueue(Dialogs::Answer::Yes);
  click(dialog, "confirmButton");
  EXPECT_EQ(built.size(), 2);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  // "以后再说吧" leaves without building.
  StatisticRolesDialog later(QStringLiteral("01-A"), RecordDatabaseMode::New, kBlocks, 0, &build);
  later.show();
  click(later, "laterButton");
  EXPECT_EQ(later.result(), QDialog::Rejected);
  EXPECT_FALSE(later.isVisible());
  EXPECT_EQ(built.size(), 2);
}

// One picker floats over the role column: over the first row when the
// dialog opens, over a role cell clicked, hidden by a click elsewhere. When
// the grid scrolls it stays where it is and stands for the row under it.
TEST(StatisticRolesDialogTest, OnePickerFloatsOverTheRoleCellAndStandsForTheRowUnderItWhenTheGridScrolls) {
  DialogScript script;
  QVector<Row> blocks;
  for (int n = 1; n <= 30; ++n) blocks.append({n, QStringLiteral("项%1").arg(n), StatisticRole::None});
  blocks[6].role = StatisticRole::Amount;  // block 7
  StatisticRolesDialog dialog(QStringLiteral("01-A"), RecordDatabaseMode::New, blocks, 0, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("roleGrid"));
  QComboBox* shown = picker(dialog);
  ASSERT_TRUE(shown->isVisible());
  const auto cellOnScreen = [&](int row) {
    return grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(row, 2)).topLeft());
  };
  EXPECT_EQ(shown->mapToGlobal(QPoint(0, 0)), cellOnScreen(0));
  EXPECT_EQ(shown->width(), grid->columnWidth(2));
  EXPECT_EQ(grid->rowHeight(0), shown->height());
  EXPECT_EQ(grid->horizontalHeader()->height(), shown->height());
  EXPECT_EQ(grid->item(0, 2)->text(), "0.非统计依据");

  clickCell(dialog, 1, 1);
  EXPECT_FALSE(shown->isVisible());
  clickCell(dialog, 2, 2);
  ASSERT_TRUE(shown->isVisible()) << grid->currentRow() << "," << grid->currentColumn();
  const QPoint place = shown->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(place, cellOnScreen(2));

  // Five rows down: the picker keeps its place and shows block 8's role
  // (row 2 + 5 = row 7), then writes the choice there.
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 5);
  QApplication::processEvents();
  ASSERT_EQ(grid->rowAt(0), 5);
  EXPECT_EQ(shown->mapToGlobal(QPoint(0, 0)), place);
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() - 1);  // block 7 under it
  QApplication::processEvents();
  EXPECT_EQ(shown->currentText(), "2.数字");
  choose(dialog, 1);  // 2.数字 stays the last entry: Down does nothing
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 1);
  QApplication::processEvents();
  EXPECT_EQ(shown->currentText(), "0.非统计依据");
  choose(dialog, 2);
  EXPECT_EQ(dialog.rows()[7].role, StatisticRole::Amount);
  EXPECT_EQ(grid->item(7, 2)->text(), "2.数字");
  EXPECT_EQ(grid->item(2, 2)->text(), "0.非统计依据");
  EXPECT_EQ(dialog.rows()[6].role, StatisticRole::Amount);
}

// The dialog keeps its 7890 x 4875 twips, with a close box only, and stands
// on the row gradient.
TEST(StatisticRolesDialogTest, TheDialogHasAFixedSizeAndStandsOnTheRowGradient) {
  DialogScript script;
  StatisticRolesDialog dialog(QStringLiteral("01-A"), RecordDatabaseMode::New, kBlocks, 0, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.size(), QSize(526, 325));
  // What a window manager is told: no size but this one, no minimise or
  // maximise box.
  EXPECT_EQ(dialog.minimumSize(), QSize(526, 325));
  EXPECT_EQ(dialog.maximumSize(), QSize(526, 325));
  const Qt::WindowFlags flags = dialog.windowHandle()->flags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  dialog.resize(dialog.width() + 40, dialog.height() + 60);
  QApplication::processEvents();
  EXPECT_EQ(dialog.size(), QSize(526, 325));
  const QImage shown = dialog.grab().toImage();
  const int bottom = dialog.height() - 2;  // in the layout's margin
  EXPECT_EQ(shown.pixelColor(2, bottom), QColor(std::min(std::abs(255 - bottom), 255), 222, 222));
  EXPECT_EQ(shown.pixelColor(dialog.width() - 2, 5), QColor(250, 222, 222));
}

}  // namespace
