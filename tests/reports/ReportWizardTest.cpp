// The wizard, the result window and the saved-report list driven through
// their real widgets with mouse and key events, over the fixture of
// ReportComputationTest: the grids are checked against cells worked out by
// hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ConditionDialogDriver.h"
#include "OpenedWindowLooks.h"
#include "OtherProgram.h"
#include "NamePromptAnswers.h"
#include "RecordFixture.h"
#include "platform/DaoDatabase.h"
#include "platform/DialogPlacement.h"
#include "platform/ScriptedDialogs.h"
#include "records/ReportSchemeStore.h"
#include "reports/ConditionSession.h"
#include "reports/ReportSession.h"
#include "reports/SavedReportList.h"
#include "reports/SavedReportListOwner.h"
#include "records/RecordWriter.h"

namespace mh::reports {
namespace {

QStringList L(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QString::fromUtf8(t);
  return out;
}

// The saved-report list made by the test instead of a window.
class GivenReportList : public SavedReportListOwner {
 public:
  explicit GivenReportList(QListWidget& list) : list_(list) {}
  QListWidget& savedReportList() override { return list_; }

 private:
  QListWidget& list_;
};

// Acts on the modal windows as they come up, one step per expected window:
// a step runs once its window has been shown and is the modal window in
// front, however long that takes. Only when nothing has been shown or done
// for a minute is the window in front closed, so that a broken test fails
// instead of hanging; that guard never decides when a step runs.
class ModalScript : public QObject {
 public:
  ModalScript() {
    guard_.setSingleShot(true);
    guard_.setInterval(60000);
    QObject::connect(&guard_, &QTimer::timeout, this, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
  }
  void then(const char* objectName, std::function<void(QWidget*)> act) {
    steps_.enqueue({QString::fromLatin1(objectName), std::move(act)});
  }
  void start() {
    QApplication::instance()->installEventFilter(this);
    guard_.start();
  }
  bool done() const { return steps_.isEmpty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window shown: once its event loop runs, it is the one in front.
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
      actOnTheWindowInFrontSoon();
    return false;
  }

 private:
  void actOnTheWindowInFrontSoon() {
    QMetaObject::invokeMethod(this, [this] { actOnTheWindowInFront(); }, Qt::QueuedConnection);
  }
  void actOnTheWindowInFront() {
    guard_.start();
    if (acting_) return;  // events a step processes itself wait for the step
    QWidget* w = QApplication::activeModalWidget();
    if (steps_.isEmpty() || !w || !w->isVisible() || w->objectName() != steps_.head().first) return;
    auto step = steps_.dequeue();
    acting_ = true;
    step.second(w);
    acting_ = false;
    // The next window may have come up while the step ran.
    actOnTheWindowInFrontSoon();
  }
  QQueue<std::pair<QString, std::function<void(QWidget*)>>> steps_;
  QTimer guard_;
  bool acting_ = false;
};

void clickItem(QListWidget* list, const QString& text) {
  const auto items = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
}

void click(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
  ASSERT_TRUE(button) << name;
  ASSERT_TRUE(button->isEnabled()) << name;
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The wizard's three steps for a report of the sum of 金额 by 客户, each
// clicked as a user does (汇总 is ticked from the start).
void groupByCustomerSummingAmounts(ModalScript& script) {
  script.then("ReportRowStep", [](QWidget* w) {
    clickItem(w->findChild<QListWidget*>("blockList"), "1.客户");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [](QWidget* w) { click(w, "skipButton"); });
  script.then("ReportValueStep", [](QWidget* w) {
    auto* ticks = w->findChild<QListWidget*>("valueTickList");
    clickItem(ticks, "3.金额");
    QTest::keyClick(ticks, Qt::Key_Space);
    click(w, "finishButton");
  });
}

class ReportWizardTest : public testing::RecordFixture, public ReportHost {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    setBlocks({{"客户", "0"}, {"年度", "0"}, {"金额", "2"}, {"数量", "2"}, {"日期", "1"}});
    buildEmpty();
    ASSERT_TRUE(RecordWriter(store())
                    .insertMany(QVector<QVariantList>{
                        {"甲", "2023", "100", "1", "2023-01-05"},
                        {"甲", "2023", "50", "", "2023-02-01"},
                        {"甲", "2024", "", "3", "2024-03-01"},
                        {"乙", "2024", "20", "2", "2024-01-01"},
                        {"乙", "", "30", "4", "2024-05-01"},
                        {"", "2023", "5", "1", "2023-06-01"},
                    })
                    .ok());
    ReportContext context;
    session = std::make_unique<ReportSession>(*this, std::move(context));
  }

  static QVector<QStringList> rowsOf(QTableWidget* grid) {
    QVector<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < grid->columnCount(); ++c) row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
      rows << row;
    }
    return rows;
  }
  static QStringList headersOf(QTableWidget* grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c) out << grid->horizontalHeaderItem(c)->text();
    return out;
  }

  // The main window's side: the bill type and the record grid's condition.
  const BillTemplate& openBill() const override { return bill.tpl; }
  QString recordDatabasePath() const override { return recordDb(); }
  RecordQuery conditionInForce() const override { return condition; }
  void putConditionInForce(const RecordQuery& query) override { condition = query; }

  DialogScript dialogs;
  RecordQuery condition;
  std::unique_ptr<ReportSession> session;
};

TEST_F(ReportWizardTest, GroupedReportWithTwoFunctionsThroughTheWizard) {
  ModalScript script;
  QStringList headers;
  QVector<QStringList> rows;
  QString title;
  script.then("ReportRowStep", [](QWidget* w) {
    auto* list = w->findChild<QListWidget*>("blockList");
    EXPECT_EQ(list->count(), 3);  // text and date blocks only
    EXPECT_FALSE(w->findChild<QPushButton*>("nextButton")->isEnabled());
    clickItem(list, "1.客户");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [](QWidget* w) { click(w, "skipButton"); });
  script.then("ReportValueStep", [](QWidget* w) {
    auto* ticks = w->findChild<QListWidget*>("valueTickList");
    clickItem(ticks, "3.金额");
    QTest::keyClick(ticks, Qt::Key_Space);
    click(w, "functionCheckBox0");  // 最大值 besides 汇总
    click(w, "finishButton");
  });
  script.then("ReportResultWindow", [&](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("resultGrid");
    headers = headersOf(grid);
    rows = rowsOf(grid);
    title = w->findChild<QLineEdit*>("titleEdit")->text();
    click(w, "sqlButton");  // the SQL text, in a box
    click(w, "closeButton");
  });
  script.start();
  session->runWizard();
  ASSERT_TRUE(script.done());
  EXPECT_EQ(headers, L({"客户", "最大", "合计"}));
  EXPECT_EQ(rows, (QVector<QStringList>{L({"", "5", "5"}), L({"乙", "30", "50"}), L({"甲", "100", "150"})}));
  EXPECT_EQ(title, QStringLiteral("客户金额报表"));
  const QString sql = QStringLiteral(
      "SELECT [第1列],MAX(iif(isnull([第3列])=true,0,[第3列])) as 最大,SUM(iif(isnull([第3列])=true,0,[第3列])) "
      "AS 合计 from pj_rec  GROUP BY [第1列]");
  EXPECT_EQ(session->sqlText(), sql);
  EXPECT_EQ(dialogs->messages(), QStringList{sql});
}

// Step 3's warnings come up as real boxes over the step, read in the usual
// colours: the step's white captions are its own, not the boxes' too.
TEST_F(ReportWizardTest, TheThirdStepsWarningsReadInTheUsualColours) {
  const auto scripted = Dialogs::installed();
  const auto looked = std::make_shared<testing::LookedAtDialogs>();
  Dialogs::install(looked);
  ModalScript script;
  script.then("ReportRowStep", [](QWidget* w) {
    clickItem(w->findChild<QListWidget*>("blockList"), "1.客户");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [](QWidget* w) { click(w, "skipButton"); });
  script.then("ReportValueStep", [](QWidget* w) {
    auto* ticks = w->findChild<QListWidget*>("valueTickList");
    for (const char* value : {"3.金额", "4.数量"}) {
      clickItem(ticks, value);
      QTest::keyClick(ticks, Qt::Key_Space);
    }
    click(w, "functionCheckBox0");  // a second function with two values: refused
    for (const char* value : {"3.金额", "4.数量"}) {
      clickItem(ticks, value);
      QTest::keyClick(ticks, Qt::Key_Space);
    }
    click(w, "finishButton");  // no value ticked
    click(w, "cancelButton");
  });
  script.start();
  session->runWizard();
  Dialogs::install(scripted);
  ASSERT_TRUE(script.done());
  EXPECT_EQ(looked->messages(), L({"【统计项目】选择多个时，【统计方式】只能选一个！", "至少选择一个【统计项目】。"}));
  QMessageBox unowned;
  const testing::Look usual = testing::LookOf(*unowned.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
  ASSERT_EQ(looked->messageLooks.size(), 2);
  for (const testing::Look& look : looked->messageLooks) {
    EXPECT_EQ(look, usual);
    EXPECT_NE(look.text, QColor(Qt::white));
  }
}

// The scheme's name prompt is the one the condition dialog asks too: it
// offers the name accepted last by either, and nothing after a cancel.
TEST_F(ReportWizardTest, TheSchemeNamePromptOffersTheLastNameAccepted) {
  const auto prompt = std::make_shared<NamePrompt>();
  ReportContext context;
  context.namePrompt = prompt;
  ReportSession reports(*this, std::move(context));
  NamePromptAnswers user;

  // A condition saved earlier in the run under 大客户.
  user.answers << QStringLiteral("大客户");
  ASSERT_EQ(prompt->ask(QStringLiteral("您可以保存当前设定的条件供下次调用，请输入一个名字:")), "大客户");

  ModalScript script;
  groupByCustomerSummingAmounts(script);
  script.then("ReportResultWindow", [&](QWidget* w) {
    user.answers << QStringLiteral(" 年报 ");
    click(w, "saveButton");
    user.answers << QString();  // 放弃
    click(w, "saveButton");
    user.answers << QString();
    click(w, "saveButton");
    click(w, "closeButton");
  });
  script.start();
  reports.runWizard();
  ASSERT_TRUE(script.done());
  EXPECT_EQ(user.offered, L({"", "大客户", " 年报 ", ""}));
  EXPECT_EQ(user.questions.last(), "您可以保存当前的报表选项供下次快捷调用，\n请输入一个名字:");
  EXPECT_EQ(dialogs->messages(), L({"【年报】保存成功！"}));
  EXPECT_EQ(stored(QStringLiteral("SELECT group_concat([报表名]) FROM rpt")).toString(), QStringLiteral("年报"));
}

// The result window opens with the caret at the end of its title and
// nothing selected, and comes back so from the name prompt: a key typed adds
// to the title instead of replacing it.
TEST_F(ReportWizardTest, TheResultWindowPutsTheCaretAtTheEndOfItsTitle) {
  ModalScript script;
  groupByCustomerSummingAmounts(script);
  NamePromptAnswers user;
  QStringList typed;
  const auto typeInto = [&typed](QWidget* w, const QString& text) {
    auto* title = w->findChild<QLineEdit*>("titleEdit");
    // In front, the window has its keyboard focus in the title.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }));
    ASSERT_EQ(QApplication::focusWidget(), title);
    EXPECT_FALSE(title->hasSelectedText()) << title->selectedText().toStdString();
    EXPECT_EQ(title->cursorPosition(), title->text().size());
    // Where the keyboard's keys go: the focused control.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, text, Qt::NoModifier);
    typed << title->text();
  };
  script.then("ReportResultWindow", [&](QWidget* w) {
    typeInto(w, QStringLiteral("年"));
    user.answers << QString();  // the name prompt, given up
    click(w, "saveButton");
    // Back in front (the window manager hands the activation back), the
    // window has its title's caret at the end again, whatever was selected.
    auto* title = w->findChild<QLineEdit*>("titleEdit");
    title->setSelection(0, 2);
    w->activateWindow();
    typeInto(w, QStringLiteral("度"));
    click(w, "closeButton");
  });
  script.start();
  session->runWizard();
  ASSERT_TRUE(script.done());
  EXPECT_EQ(typed, L({"客户金额报表年", "客户金额报表年度"}));
}

// A cross-tab saved from its result window and run again from the list gives
// the same grid; a tampered row is refused by name and shows nothing.
TEST_F(ReportWizardTest, CrossTabSavedAndRunAgainFromTheList) {
  condition.conditions = {QueryCondition{QueryJoin::And, 4, QueryOperator::GreaterOrEqual, "2"}};
  ModalScript script;
  QVector<QStringList> first;
  QStringList firstHeaders;
  script.then("ReportRowStep", [](QWidget* w) {
    clickItem(w->findChild<QListWidget*>("blockList"), "1.客户");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [](QWidget* w) {
    clickItem(w->findChild<QListWidget*>("blockList"), "2.年度");
    click(w, "nextButton");
  });
  script.then("ReportValueStep", [](QWidget* w) {
    EXPECT_FALSE(w->findChild<QListWidget*>("valueTickList")->isVisible());
    // A first run proposes 汇总.
    EXPECT_TRUE(w->findChild<QRadioButton*>("functionRadio4")->isChecked());
    clickItem(w->findChild<QListWidget*>("valueList"), "3.金额");
    click(w, "finishButton");
  });
  NamePromptAnswers user;
  script.then("ReportResultWindow", [&](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("resultGrid");
    firstHeaders = headersOf(grid);
    first = rowsOf(grid);
    user.answers << QStringLiteral("  ") << QStringLiteral(" 年'报 ");  // blank: refused, asked again
    click(w, "saveButton");
    click(w, "closeButton");
  });
  script.start();
  session->runWizard();
  ASSERT_TRUE(script.done());
  // 数量 >= 2: 甲/2024 (金额 empty = 0), 乙/2024 = 20, 乙/<> = 30.
  EXPECT_EQ(firstHeaders, L({"客户", "<>", "2024"}));
  EXPECT_EQ(first, (QVector<QStringList>{L({"乙", "30", "20"}), L({"甲", "", "0"})}));
  EXPECT_EQ(dialogs->messages(), L({"此处不能为空白", "【年'报】保存成功！"}));
  EXPECT_EQ(stored(QStringLiteral("SELECT tiaojian FROM rpt")).toString(), QStringLiteral("[第4列]  >=  2"));

  QListWidget list;
  GivenReportList owner(list);
  SavedReportList saved(owner, *session, *this, nullptr);
  saved.reFreshBB();
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(1)->text(), QStringLiteral("调用:年'报"));

  condition = {};  // the scheme brings its condition back
  QVector<QStringList> again;
  ModalScript rerun;
  rerun.then("ReportResultWindow", [&](QWidget* w) {
    again = rowsOf(w->findChild<QTableWidget*>("resultGrid"));
    click(w, "sqlButton");
    click(w, "closeButton");
  });
  rerun.start();
  clickItem(&list, "调用:年'报");
  ASSERT_TRUE(rerun.done());
  EXPECT_EQ(again, first);
  EXPECT_EQ(condition.conditions.size(), 1);
  EXPECT_FALSE(list.isVisible());
  // 查看SQL says what was computed: empty 金额 as 0, as in the wizard.
  EXPECT_EQ(dialogs->messages().last(),
            QStringLiteral("TRANSFORM SUM(iif(isnull([第3列]),0,第3列)) SELECT [第1列] from pj_rec  where [第4列]  >=  2 "
                           "GROUP BY [第1列] PIVOT [第2列]"));

  auto db = dao::Database::open(recordDb());
  db->execute(QStringLiteral("UPDATE rpt SET tiaojian = '[第4列] >= 2 or 1=1'"));
  db->close();
  condition = {};
  saved.reFreshBB();
  const int before = dialogs->messages().size();
  clickItem(&list, "调用:年'报");
  ASSERT_EQ(dialogs->messages().size(), before + 1);
  EXPECT_TRUE(dialogs->messages().last().startsWith(QStringLiteral("报表方案【年'报】无法使用：")));
  EXPECT_TRUE(condition.conditions.isEmpty());
}

// A scheme stores the condition in force as the condition dialog spelt it:
// one blank round the operator of a condition picked from the saved ones,
// two round one built in the dialog; run again and saved again, a scheme's
// condition stays as it was stored.
TEST_F(ReportWizardTest, ASchemeStoresTheConditionInForceAsTheDialogSpeltIt) {
  // Saved as the dialog saves it: the operator padded, " >= ".
  auto db = dao::Database::open(recordDb());
  db->execute(QStringLiteral("INSERT INTO tj ([条件名],[字段1],[关系2],[前后缀1],[文本1]) VALUES (?,?,?,?,?)"),
              {QStringLiteral("大额"), QStringLiteral("3"), QStringLiteral(" >= "), QStringLiteral("2"),
               QStringLiteral("20")});
  db->close();
  ConditionSession conditions;
  // Opens the condition dialog from the record toolbar's side and drives it.
  const auto chooseCondition = [&](const std::function<void(ConditionDialog&)>& drive) {
    bool driven = false;
    WhenConditionDialogShows(drive, &driven);
    const std::optional<RecordQuery> chosen = conditions.run(bill.tpl, recordDb(), condition, nullptr);
    EXPECT_TRUE(driven);
    ASSERT_TRUE(chosen);
    condition = *chosen;
  };
  const auto saveReportAs = [&](const QString& name) {
    session = std::make_unique<ReportSession>(*this, ReportContext{});  // no choices kept from the run before
    ModalScript script;
    groupByCustomerSummingAmounts(script);
    NamePromptAnswers user;
    script.then("ReportResultWindow", [&](QWidget* w) {
      user.answers << name;
      click(w, "saveButton");
      click(w, "closeButton");
    });
    script.start();
    session->runWizard();
    EXPECT_TRUE(script.done()) << name.toStdString();
  };

  chooseCondition([](ConditionDialog& d) {
    QTest::mouseClick(d.savedTab, Qt::LeftButton);
    QListWidget* list = d.savedConditionList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::mouseClick(d.okButton, Qt::LeftButton);
  });
  saveReportAs(QStringLiteral("挑选"));
  condition = {};  // the dialog starts afresh
  chooseCondition([](ConditionDialog& d) {
    QComboBox* field = d.row(ConditionRow::First).field;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Down);  // 第3列.金额
    QComboBox* op = d.row(ConditionRow::First).op;
    op->setFocus();
    QTest::keyClick(op, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(op, Qt::Key_Up);  // 大于等于
    QTest::mouseClick(d.row(ConditionRow::First).value, Qt::LeftButton);
    QTest::keyClicks(d.row(ConditionRow::First).value, QStringLiteral("20"));
    QTest::mouseClick(d.okButton, Qt::LeftButton);
  });
  saveReportAs(QStringLiteral("自建"));

  // The picked scheme run from the list and saved again.
  QListWidget list;
  GivenReportList owner(list);
  SavedReportList saved(owner, *session, *this, nullptr);
  saved.reFreshBB();
  condition = {};
  ModalScript rerun;
  NamePromptAnswers user;
  rerun.then("ReportResultWindow", [&](QWidget* w) {
    user.answers << QStringLiteral("再存");
    click(w, "saveButton");
    click(w, "closeButton");
  });
  rerun.start();
  clickItem(&list, "调用:挑选");
  ASSERT_TRUE(rerun.done());

  const auto conditionOf = [&](const char* name) {
    return stored(QStringLiteral("SELECT tiaojian FROM rpt WHERE [报表名] = ?"), {QString::fromUtf8(name)}).toString();
  };
  EXPECT_EQ(conditionOf("挑选"), QStringLiteral("[第3列] >= 20"));
  EXPECT_EQ(conditionOf("自建"), QStringLiteral("[第3列]  >=  20"));
  EXPECT_EQ(conditionOf("再存"), QStringLiteral("[第3列] >= 20"));
}

// Every value of the result shows whole, a long name and a large total
// among them.
TEST_F(ReportWizardTest, ResultColumnsFitTheirWidestValue) {
  ASSERT_TRUE(RecordWriter(store()).insertMany(QVector<QVariantList>{{"北京墨衡商贸有限公司第一分公司", "2025", "123456789012.75",
                                                        "1", "2025-01-01"}}).ok());
  ModalScript script;
  groupByCustomerSummingAmounts(script);
  script.then("ReportResultWindow", [&](QWidget* w) {
    auto* grid = w->findChild<QTableWidget*>("resultGrid");
    bool sawTheTotal = false;
    // A cell shows its text whole while the text fits inside the item's
    // margins (3 pixels either side) and the grid line.
    for (int c = 0; c < grid->columnCount(); ++c) {
      EXPECT_GE(grid->columnWidth(c), c == 0 ? 147 : 80);
      for (int r = 0; r < grid->rowCount(); ++r) {
        const QString text = grid->item(r, c) ? grid->item(r, c)->text() : QString();
        sawTheTotal = sawTheTotal || text.startsWith(QStringLiteral("123456789012.75"));
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 7, grid->columnWidth(c)) << text.toStdString();
      }
    }
    EXPECT_TRUE(sawTheTotal);
    click(w, "closeButton");
  });
  script.start();
  session->runWizard();
  ASSERT_TRUE(script.done());
}

// The proposed title is made of what was chosen on screen: the row block, a
// cross-tab's pivot block and the one value block ticked or picked, then
// 报表. A scheme run from the list picks no value block, so its title names
// the row and pivot blocks only.
TEST_F(ReportWizardTest, ProposedTitlesFromTheWizardAndFromTheList) {
  struct Case {
    const char* scheme;
    const char* pivot;  // nullptr: step 2 skipped
    QStringList values;
    const char* wizardTitle;
    const char* listTitle;
  };
  const Case cases[] = {
      {"单项", nullptr, L({"3.金额"}), "客户金额报表", "客户报表"},
      {"两项", nullptr, L({"3.金额", "4.数量"}), "客户报表", "客户报表"},
      {"交叉", "2.年度", L({"3.金额"}), "客户年度金额报表", "客户年度报表"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    ReportSession reports(*this, ReportContext{});
    NamePromptAnswers user;
    QString wizardTitle, listTitle;
    ModalScript script;
    script.then("ReportRowStep", [](QWidget* w) {
      clickItem(w->findChild<QListWidget*>("blockList"), "1.客户");
      click(w, "nextButton");
    });
    script.then("ReportColumnStep", [&](QWidget* w) {
      if (!c.pivot) return click(w, "skipButton");
      clickItem(w->findChild<QListWidget*>("blockList"), QString::fromUtf8(c.pivot));
      click(w, "nextButton");
    });
    script.then("ReportValueStep", [&](QWidget* w) {
      if (c.pivot) {
        clickItem(w->findChild<QListWidget*>("valueList"), c.values[0]);
      } else {
        auto* ticks = w->findChild<QListWidget*>("valueTickList");
        for (const QString& value : c.values) {
          clickItem(ticks, value);
          QTest::keyClick(ticks, Qt::Key_Space);
        }
      }
      click(w, "finishButton");
    });
    script.then("ReportResultWindow", [&](QWidget* w) {
      wizardTitle = w->findChild<QLineEdit*>("titleEdit")->text();
      user.answers << QString::fromUtf8(c.scheme);
      click(w, "saveButton");
      click(w, "closeButton");
    });
    script.start();
    reports.runWizard();
    ASSERT_TRUE(script.done());

    QListWidget list;
    GivenReportList owner(list);
    SavedReportList saved(owner, reports, *this, nullptr);
    saved.reFreshBB();
    ModalScript rerun;
    rerun.then("ReportResultWindow", [&](QWidget* w) {
      listTitle = w->findChild<QLineEdit*>("titleEdit")->text();
      click(w, "closeButton");
    });
    rerun.start();
    clickItem(&list, QStringLiteral("调用:") + QString::fromUtf8(c.scheme));
    ASSERT_TRUE(rerun.done());
    EXPECT_EQ(wizardTitle, QString::fromUtf8(c.wizardTitle));
    EXPECT_EQ(listTitle, QString::fromUtf8(c.listTitle));
  }
}

TEST_F(ReportWizardTest, AbandonClearsTheChoicesAndTheNextRunStartsFresh) {
  ModalScript script;
  script.then("ReportRowStep", [](QWidget* w) {
    clickItem(w->findChild<QListWidget*>("blockList"), "2.年度");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [](QWidget* w) { click(w, "cancelButton"); });
  script.then("ReportRowStep", [](QWidget* w) {
    auto* list = w->findChild<QListWidget*>("blockList");
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_FALSE(w->findChild<QPushButton*>("nextButton")->isEnabled());
    click(w, "cancelButton");
  });
  script.start();
  session->runWizard();
  session->runWizard();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(session->state().rowBlock, 0);
}

TEST_F(ReportWizardTest, EveryStepOpensCentredOnTheMainWindowAtItsOwnSize) {
  DialogPlacement::install();  // as the program does at start
  // The main window, centred at (399, 279).
  QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
  owner.setGeometry(100, 80, 600, 400);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ReportContext context;
  context.parent = &owner;
  ReportSession wizard(*this, std::move(context));

  // 640 x 313 centred on (399, 279): from (80, 123).
  const QRect centred(80, 123, 640, 313);
  QStringList seen;
  auto check = [&](QWidget* w) {
    QApplication::processEvents();
    seen << w->objectName();
    EXPECT_EQ(w->frameGeometry(), centred) << w->objectName().toStdString() << " at " << w->x() << "," << w->y()
                                           << " over " << owner.frameGeometry().x() << "," << owner.frameGeometry().y()
                                           << " " << w->width() << "x" << w->height();
  };
  ModalScript script;
  script.then("ReportRowStep", [&](QWidget* w) {
    check(w);
    clickItem(w->findChild<QListWidget*>("blockList"), "1.客户");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [&](QWidget* w) {
    check(w);
    click(w, "backButton");  // back to step 1, which stands where it stood
  });
  script.then("ReportRowStep", [&](QWidget* w) {
    check(w);
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [&](QWidget* w) {
    check(w);
    click(w, "skipButton");
  });
  script.then("ReportValueStep", [&](QWidget* w) {
    check(w);
    click(w, "cancelButton");
  });
  script.start();
  wizard.runWizard();
  EXPECT_TRUE(script.done());
  EXPECT_EQ(seen, L({"ReportRowStep", "ReportColumnStep", "ReportRowStep", "ReportColumnStep", "ReportValueStep"}));
}


// Steps 1 and 2 show an example table left of their list, with a frame in
// the colour of the step's caption round what the choice fills: the row
// labels (the first column, below the headings), then the column headings.
TEST_F(ReportWizardTest, TheFirstTwoStepsFrameTheRowLabelsThenTheColumnHeadingsOfTheirExample) {
  struct Seen {
    QImage picture;
    bool leftOfList = false;
  } first, second;
  auto look = [](QWidget* w, Seen& seen) {
    QWidget* picture = w->findChild<QWidget*>("examplePicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    seen.picture = picture->grab().toImage();
    const QWidget* list = w->findChild<QListWidget*>("blockList");
    seen.leftOfList = picture->mapTo(w, QPoint(picture->width(), 0)).x() <= list->mapTo(w, QPoint(0, 0)).x();
  };
  ModalScript script;
  script.then("ReportRowStep", [&](QWidget* w) {
    look(w, first);
    clickItem(w->findChild<QListWidget*>("blockList"), "1.客户");
    click(w, "nextButton");
  });
  script.then("ReportColumnStep", [&](QWidget* w) {
    look(w, second);
    click(w, "cancelButton");
  });
  script.start();
  session->runWizard();
  ASSERT_TRUE(script.done());
  // Where the pixels of a colour lie: their count and bounding box.
  auto where = [](const QImage& image, QColor colour) {
    QRect box;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, y)) == colour) {
          box |= QRect(x, y, 1, 1);
          ++count;
        }
    return std::pair{count, box};
  };
  const QColor cyan(0x00, 0xC0, 0xC0), magenta(0xFF, 0x00, 0xFF);
  EXPECT_TRUE(first.leftOfList);
  EXPECT_TRUE(second.leftOfList);
  const auto [rowFrame, rowBox] = where(first.picture, cyan);
  EXPECT_GT(rowFrame, 200);
  EXPECT_EQ(where(first.picture, magenta).first, 0);
  EXPECT_LE(rowBox.right(), 80);  // the label column, 76 pixels wide
  EXPECT_GE(rowBox.top(), 26);     // below the heading row
  const auto [headingFrame, headingBox] = where(second.picture, magenta);
  EXPECT_GT(headingFrame, 200);
  EXPECT_EQ(where(second.picture, cyan).first, 0);
  EXPECT_GE(headingBox.left(), 78);
  EXPECT_LE(headingBox.bottom(), 28);
}

// The report button's list opens where the record toolbar puts it (at its
// batch-print button), and stays inside its panel.
TEST_F(ReportWizardTest, TheSavedReportListOpensAtTheGivenButtonInsideItsPanel) {
  QWidget panel;
  panel.resize(600, 300);
  auto* list = new QListWidget(&panel);
  GivenReportList owner(*list);
  SavedReportList saved(owner, *session, *this, nullptr);
  saved.showFromToolbar({312, 4});
  EXPECT_FALSE(list->isHidden());
  EXPECT_EQ(list->geometry(), QRect(312, 4, 220, 40));  // one entry, the wizard
  saved.showFromToolbar({500, 4});
  EXPECT_EQ(list->pos(), QPoint(380, 4));  // 600 - 220
}

// The list is read again at every press of the report button: a read that
// failed while another program held the record database does not leave it
// without its schemes once that program has ended.
TEST_F(ReportWizardTest, TheSavedReportListIsReadAgainAfterAFailedRead) {
  ReportSchemeStore(recordDb()).add({"月报", "第1列", "0", "SUM", "0", "第3列", "0", "客户\r\n合计"});
  QWidget panel;
  panel.resize(600, 300);
  auto* list = new QListWidget(&panel);
  GivenReportList owner(*list);
  SavedReportList saved(owner, *session, *this, nullptr);

  mhtest::OtherProgram other(recordDb());
  ASSERT_TRUE(other.run("BEGIN EXCLUSIVE;"));
  saved.showFromToolbar({312, 4});
  ASSERT_EQ(dialogs->messages().size(), 1);
  EXPECT_TRUE(dialogs->messages()[0].startsWith(QStringLiteral("报表方案无法读取："))) << dialogs->messages()[0].toStdString();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("报表向导"));

  other.end();
  saved.showFromToolbar({312, 4});
  EXPECT_EQ(dialogs->messages().size(), 1);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("调用:月报"));

  // And a scheme saved since the last showing is offered at the next.
  ReportSchemeStore(recordDb()).add({"年报", "第1列", "第2列", "SUM", "0", "第3列", "0", "客户"});
  saved.showFromToolbar({312, 4});
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("调用:年报"));
  EXPECT_FALSE(list->isHidden());

  QVector<QStringList> rows;
  ModalScript script;
  script.then("ReportResultWindow", [&](QWidget* w) {
    rows = rowsOf(w->findChild<QTableWidget*>("resultGrid"));
    click(w, "closeButton");
  });
  script.start();
  clickItem(list, "调用:月报");
  ASSERT_TRUE(script.done());
  EXPECT_EQ(rows, (QVector<QStringList>{L({"", "5"}), L({"乙", "50"}), L({"甲", "150"})}));
}

}  // namespace
}  // namespace mh::reports
