// The condition dialog opened by the record toolbar's query button on a real main window, driven with real keys:
// the grid filtered, refusals, saved conditions, its place and size, hints and colours.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ConditionDialogDriver.h"
#include "NamePromptAnswers.h"
#include "OpenedWindowLooks.h"
#include "RecordFixture.h"
#include "ScriptedAdministration.h"
#include "common/ProtectedAction.h"
#include "designer/BlockView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RecordPanel.h"
#include "platform/DialogPlacement.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "platform/ScriptedDialogs.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/RecordToolbar.h"
#include "reports/ConditionSession.h"
#include "reports/ConditionDialog.h"
#include "WindowControls.h"
#include "records/RecordWriter.h"

using namespace mh;
using mh::testing::RecordFixture;

namespace {

// The record toolbar's query button on a real main window with a record grid.
class ConditionDialogTest : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    paths::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    window = std::make_unique<MainWindow>(nullptr, &bill);
    window->resize(1200, 800);
    entry = window->recordPanel().connectRecordEntry();
    auto admin = std::make_unique<ScriptedAdministration>();
    admin->gate = [this](mh::ProtectedAction action) {
      gateActions << mh::ActionText(action);
      return true;
    };
    window->setAdministration(std::move(admin));
    setBlocks({{"客户", "0"}, {"日期", "1"}, {"金额", "2"}});
    for (int i = 1; i <= bill.tpl.count(); ++i) {
      auto* block = new BlockView(bill.tpl, i, mh::testing::controlsOf(*window).billCanvas());
      block->setGeometry(10, 30 * i, 120, 24);
      window->addBlockView(block);
    }
    entry->billOpened();  // the blocks are laid above, as the designer would
    const QString db = folder.file(QStringLiteral("data/data_01-A.dat"));
    RecordDatabaseBuild build{RecordDatabaseMode::New, recordTemplate(), db, {}, roles(), {}};
    ASSERT_TRUE(BuildRecordDatabase(build).ok);
    const RecordStore file(db, QStringLiteral("01-A"));
    RecordWriter(file).save(bill.tpl, record({"甲", "2020/01/05", "10"}));
    RecordWriter(file).save(bill.tpl, record({"乙", "2020/02/18", "20"}));
    RecordWriter(file).save(bill.tpl, record({"丙", "2019/12/31", "5"}));
    entry->reloadGrid();
    toolbar = window->recordPanel().connectRecordToolbar(*entry,
                                   [this](const BillTemplate& tpl, const QString& db, const RecordQuery& current,
                                          QWidget* parent) { return conditions.run(tpl, db, current, parent); });
  }
  void TearDown() override {
    window.reset();
  }

  // Clicks the query button and drives the dialog it shows; a dialog the
  // driver leaves open is closed after a while so the test cannot hang.
  void clickQueryButton(const std::function<void(ConditionDialog&)>& drive) {
    bool driven = false;
    WhenConditionDialogShows(drive, &driven);
    QTest::mouseClick(mh::testing::controlsOf(*window).recordToolbarButton(mh::RecordToolbarCommand::Condition), Qt::LeftButton);
    EXPECT_TRUE(driven);
  }
  QStringList gridColumn(int column) {
    QStringList out;
    for (int row = 1; row <= entry->gridModel().recordCount(); ++row) out << entry->gridModel().cellText(row, column);
    return out;
  }

  DialogScript script;
  std::unique_ptr<MainWindow> window;
  RecordEntry* entry = nullptr;
  ConditionSession conditions;
  RecordToolbar* toolbar = nullptr;
  QStringList gateActions;
};

// Picks list entry `index` with the keys. Every step is a choice, so the
// operators are reached from the end of their list, never passing 类似于.
void choose(QComboBox* list, int index) {
  list->setFocus();
  if (index <= 1) {
    for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
    return;
  }
  QTest::keyClick(list, Qt::Key_End);
  for (int i = list->count() - 1; i > index; --i) QTest::keyClick(list, Qt::Key_Up);
}

TEST_F(ConditionDialogTest, ConfirmedConditionFiltersTheGridAndCancelLeavesNone) {
  ASSERT_EQ(gridColumn(2), QStringList({"丙", "乙", "甲"}));
  clickQueryButton([](ConditionDialog& d) {
    choose(d.row(ConditionRow::First).field, 2);     // 第3列.金额
    choose(d.row(ConditionRow::First).op, 3);  // 大于
    QTest::mouseClick(d.row(ConditionRow::First).value, Qt::LeftButton);
    QTest::keyClicks(d.row(ConditionRow::First).value, QStringLiteral("15"));
    QTest::mouseClick(d.secondConditionCheckBox, Qt::LeftButton, {}, QPoint(5, d.secondConditionCheckBox->height() / 2));
    ASSERT_TRUE(d.secondConditionGroup->isVisibleTo(&d));
    QTest::mouseClick(d.row(ConditionRow::Second).orRadio, Qt::LeftButton, {}, QPoint(5, d.row(ConditionRow::Second).orRadio->height() / 2));
    choose(d.row(ConditionRow::Second).field, 1);     // 第2列.日期
    choose(d.row(ConditionRow::Second).op, 4);  // 小于
    QTest::mouseClick(d.row(ConditionRow::Second).value, Qt::LeftButton);
    QTest::keyClicks(d.row(ConditionRow::Second).value, QStringLiteral("2020/1/1"));
    QTest::mouseClick(d.okButton, Qt::LeftButton);
  });
  EXPECT_EQ(gateActions, QStringList({"设置查询条件"}));
  EXPECT_TRUE(script->messages().isEmpty()) << script->messages().join(u'|').toStdString();
  // 金额 > 15 (乙 20) or before 2020 (丙 2019/12/31).
  EXPECT_EQ(gridColumn(2), QStringList({"丙", "乙"}));

  // Reopened, the rows show the condition; without condition 2 only 金额 > 15 is left.
  clickQueryButton([](ConditionDialog& d) {
    EXPECT_EQ(d.row(ConditionRow::First).field->currentIndex(), 2);
    EXPECT_EQ(d.row(ConditionRow::First).op->currentText(), "大于");
    EXPECT_TRUE(d.secondConditionCheckBox->isChecked());
    EXPECT_TRUE(d.row(ConditionRow::Second).orRadio->isChecked());
    EXPECT_EQ(d.row(ConditionRow::First).value->text(), "15");
    QTest::mouseClick(d.secondConditionCheckBox, Qt::LeftButton, {}, QPoint(5, d.secondConditionCheckBox->height() / 2));
    EXPECT_FALSE(d.secondConditionGroup->isVisibleTo(&d));
    QTest::mouseClick(d.okButton, Qt::LeftButton);
  });
  EXPECT_EQ(gridColumn(2), QStringList({"乙"}));
  // The blocks show the first record the condition lets through.
  EXPECT_EQ(qobject_cast<BlockView*>(window->blockView(1))->text(), "乙");

  // Opening takes the condition out of force: 放弃 then lists every record.
  clickQueryButton([](ConditionDialog& d) { QTest::mouseClick(d.abandonButton, Qt::LeftButton); });
  EXPECT_EQ(gridColumn(2), QStringList({"丙", "乙", "甲"}));
}

TEST_F(ConditionDialogTest, AnEmptyNumberIsRefusedAndTheDialogStays) {
  bool stillOpen = false;
  clickQueryButton([&](ConditionDialog& d) {
    choose(d.row(ConditionRow::First).field, 2);
    QTest::mouseClick(d.okButton, Qt::LeftButton);
    stillOpen = d.isVisible();
    QTest::mouseClick(d.abandonButton, Qt::LeftButton);
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(script->messages(), QStringList({"作为时间、数字依据的东东不能是空白"}));
  EXPECT_EQ(gridColumn(2).size(), 3);

  // The clearing page is refused the same way: the page stays, and 放弃
  // leaves without a condition.
  script->shown.clear();
  std::optional<ConditionDialog::Page> page;
  clickQueryButton([&](ConditionDialog& d) {
    choose(d.row(ConditionRow::First).field, 2);
    QTest::mouseClick(d.clearTab, Qt::LeftButton);
    page = d.currentPage();
    QTest::mouseClick(d.abandonButton, Qt::LeftButton);
  });
  EXPECT_EQ(page, ConditionDialog::Page::Rows);
  EXPECT_EQ(script->messages(), QStringList({"作为时间、数字依据的东东不能是空白"}));
  EXPECT_EQ(gridColumn(2).size(), 3);
}

TEST_F(ConditionDialogTest, SavedConditionsAreStoredPickedRefusedAndDeletedInTheDialog) {
  NamePromptAnswers user;
  user.answers << QStringLiteral("大额");
  clickQueryButton([](ConditionDialog& d) {
    choose(d.row(ConditionRow::First).field, 2);
    choose(d.row(ConditionRow::First).op, 2);  // 大于等于
    QTest::mouseClick(d.row(ConditionRow::First).value, Qt::LeftButton);
    QTest::keyClicks(d.row(ConditionRow::First).value, QStringLiteral("20"));
    QTest::mouseClick(d.saveForLaterButton, Qt::LeftButton);
    QTest::mouseClick(d.abandonButton, Qt::LeftButton);
  });
  EXPECT_EQ(user.questions, QStringList({"您可以保存当前设定的条件供下次调用，请输入一个名字:\n[第3列]  >=  20"}));
  ASSERT_GE(script->shown.size(), 1);
  EXPECT_EQ(script->shown[0].text, "【大额】条件设置成功，以后您可以方便地调用了！");
  EXPECT_EQ(script->shown[0].title, "恭喜");
  EXPECT_EQ(gridColumn(2).size(), 3);

  // A row put into tj from outside, holding SQL in its operator.
  {
    auto db = dao::Database::open(folder.file(QStringLiteral("data/data_01-A.dat")));
    db->execute(QStringLiteral("INSERT INTO tj ([条件名],[字段1],[关系2],[前后缀1],[文本1]) VALUES (?,?,?,?,?)"),
                {QStringLiteral("坏的"), QStringLiteral("1"), QStringLiteral("= '' OR 1=1 OR [第1列]"),
                 QStringLiteral("0"), QStringLiteral("x")});
  }
  script->shown.clear();
  clickQueryButton([](ConditionDialog& d) {
    QTest::mouseClick(d.savedTab, Qt::LeftButton);
    ASSERT_EQ(d.savedConditionList->count(), 2);
    QTest::mouseClick(d.savedConditionList->viewport(), Qt::LeftButton, {}, d.savedConditionList->visualItemRect(d.savedConditionList->item(1)).center());
    EXPECT_TRUE(d.savedConditionLabel->text().isEmpty());
    QTest::mouseClick(d.savedConditionList->viewport(), Qt::LeftButton, {}, d.savedConditionList->visualItemRect(d.savedConditionList->item(0)).center());
    EXPECT_EQ(d.savedConditionLabel->text(), "[第3列] >= 20");
    QTest::mouseClick(d.okButton, Qt::LeftButton);
  });
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_TRUE(script->messages()[0].startsWith("保存的条件【坏的】无法使用")) << script->messages()[0].toStdString();
  EXPECT_EQ(gridColumn(2), QStringList({"乙"}));

  script->shown.clear();
  script->answers << Dialogs::Answer::Yes;
  clickQueryButton([](ConditionDialog& d) {
    QTest::mouseClick(d.savedTab, Qt::LeftButton);
    QTest::mouseClick(d.savedConditionList->viewport(), Qt::LeftButton, {}, d.savedConditionList->visualItemRect(d.savedConditionList->item(0)).center());
    QTest::mouseClick(d.deleteSavedButton, Qt::LeftButton);
    EXPECT_EQ(d.savedConditionList->count(), 1);
    // The second page clears: 确定 there leaves every record.
    QTest::mouseClick(d.clearTab, Qt::LeftButton);
    EXPECT_EQ(d.currentPage(), ConditionDialog::Page::Clearing);
    QTest::mouseClick(d.okButton, Qt::LeftButton);
  });
  EXPECT_EQ(script->messages(), QStringList({"您真的要删除大额吗？"}));
  EXPECT_EQ(SavedConditionStore(folder.file(QStringLiteral("data/data_01-A.dat"))).names(), QStringList({"坏的"}));
  EXPECT_EQ(gridColumn(2).size(), 3);
}

// The white of the condition rows' page is the page's own: the boxes the
// dialog opens and the menus of its value boxes keep the usual colours, and
// so does the name prompt it opens to save a condition.
TEST_F(ConditionDialogTest, WhatTheDialogOpensLooksAsAnywhere) {
  window->show();
  clickQueryButton([](ConditionDialog& d) {
    mh::testing::ExpectWhatItOpensLooksPlain(d);
    NamePromptDialog prompt(QStringLiteral("请输入一个名字:"), QString(), &d);
    mh::testing::ExpectWhatItOpensLooksPlain(prompt);
    QTest::mouseClick(d.abandonButton, Qt::LeftButton);
  });
}

TEST_F(ConditionDialogTest, OpensCentredOnTheMainWindowAndKeepsItsSize) {
  DialogPlacement::install();  // as the program does at start
  window->setGeometry(0, 0, 800, 600);  // the whole of the test screen
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QPoint mainCentre = window->frameGeometry().center();
  QList<QRect> opened;
  for (int run = 0; run < 2; ++run) {
    clickQueryButton([&](ConditionDialog& d) {
      const QRect first = d.frameGeometry();
      opened << first;
      // Centred to within the window manager's frame, whose size is not
      // known before the dialog is shown.
      const QPoint off = first.center() - mainCentre;
      EXPECT_LE(std::abs(off.x()), d.geometry().left() - first.left() + 1) << "run " << run;
      EXPECT_LE(std::abs(off.y()), d.geometry().top() - first.top() + 1) << "run " << run;
      // Every row ticked on, a field with a long hint, every page: neither
      // the size nor the place changes.
      QTest::mouseClick(d.secondConditionCheckBox, Qt::LeftButton, {}, QPoint(5, d.secondConditionCheckBox->height() / 2));
      QTest::mouseClick(d.thirdConditionCheckBox, Qt::LeftButton, {}, QPoint(5, d.thirdConditionCheckBox->height() / 2));
      ASSERT_TRUE(d.thirdConditionGroup->isVisibleTo(&d));
      choose(d.row(ConditionRow::Third).field, 1);
      QTest::mouseClick(d.clearTab, Qt::LeftButton);
      QTest::mouseClick(d.savedTab, Qt::LeftButton);
      QTest::mouseClick(d.conditionsTab, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_EQ(d.frameGeometry(), first) << "run " << run;
      QTest::mouseClick(d.abandonButton, Qt::LeftButton);
    });
  }
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1], opened[0]);
}

}  // namespace

// With every row on and a date or number field chosen, each hint reads whole
// above its value box; the six lists take the canvas frame's grey.
TEST_F(ConditionDialogTest, HintsReadWholeAndTheListsTakeTheCanvasFramesColour) {
  window->show();
  clickQueryButton([](ConditionDialog& d) {
    QTest::mouseClick(d.secondConditionCheckBox, Qt::LeftButton, {}, QPoint(5, d.secondConditionCheckBox->height() / 2));
    QTest::mouseClick(d.thirdConditionCheckBox, Qt::LeftButton, {}, QPoint(5, d.thirdConditionCheckBox->height() / 2));
    for (int field : {1, 2}) {  // 日期, 金额
      for (const ConditionRow row : kConditionRows) {
        choose(d.row(row).field, field);
        QApplication::processEvents();
        QLabel* hint = d.row(row).hint;
        const QString text = hint->text();
        ASSERT_TRUE(text.contains(QStringLiteral("不可留白"))) << text.toStdString();
        EXPECT_GE(hint->contentsRect().width(), hint->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        // Right-aligned over the value box.
        EXPECT_NEAR(hint->mapTo(&d, QPoint(hint->width(), 0)).x(),
                    d.row(row).value->mapTo(&d, QPoint(d.row(row).value->width(), 0)).x(), 2);
      }
    }
    for (const ConditionRow row : kConditionRows)
      for (QComboBox* list : {d.row(row).field, d.row(row).op}) {
        // Much of the closed list is the frame's grey, shaded a little by
        // the style (the rest: its text, border and arrow).
        const QImage shown = list->grab().toImage();
        int grey = 0;
        for (int y = 0; y < shown.height(); ++y)
          for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            grey += std::abs(c.red() - 128) <= 16 && std::abs(c.green() - 128) <= 16 && std::abs(c.blue() - 128) <= 16;
          }
        EXPECT_GT(grey * 5, shown.width() * shown.height()) << ConditionRowNumber(row);
      }
    QTest::mouseClick(d.abandonButton, Qt::LeftButton);
  });
}
