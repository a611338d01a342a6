#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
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
    rows << grid->item(r, 0)->text() + u'|' + grid->item(r, 1)->text() + u'|' +
                qobject_cast<QComboBox*>(grid->cellWidget(r, 2))->currentText();
  return rows;
}

// Opens the role picker of a listed row with the mouse and moves down the
// list with the keys to the entry `down` steps below the one shown.
void pickRole(StatisticRolesDialog& dialog, int row, int down) {
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("roleGrid"));
  auto* picker = qobject_cast<QComboBox*>(grid->cellWidget(row, 2));
  QTest::mouseClick(picker, Qt::LeftButton);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QWidget* list = popup->focusWidget() ? popup->focusWidget() : popup;
  for (int i = 0; i < down; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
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
  EXPECT_EQ(supplement.findChild<QLabel*>(QStringLiteral("modeLabel"))->text(), "补");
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
