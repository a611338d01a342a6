// The picture tool's batch size dialog and progress dialog: each option's answer, the refused boxes, Enter and
// giving up, cancelling mid-batch, and the unattended folder run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "BatchDialogs.h"
#include "BatchProgressDialog.h"
#include "BatchSizeDialog.h"
#include "ScriptedSizeDialog.h"
#include "ShellOpener.h"
#include "TempFolder.h"
#include "TestPictures.h"
#include "ToolTitles.h"
#include "UnattendedRun.h"
#include "platform/ScriptedDialogs.h"

using namespace mh::snapscale;
using testpics::ScriptedSizeDialog;

namespace {

// Box numbers run from 1 to 6: longest side, width, height, one factor, width factor, height
// factor. Any other n falls outside the list, so callers keep to 1..6.
QLineEdit* box(BatchSizeDialog& d, int n) { return QList<QLineEdit*>{d.longestSideEdit, d.widthEdit, d.heightEdit, d.factorEdit, d.widthFactorEdit, d.heightFactorEdit}[n - 1]; }
// Option numbers 1 to 4 follow the dialog's order: longest side, width and height, one factor, two
// factors. The cases below use the same numbering.
QRadioButton* option(BatchSizeDialog& d, int n) { return QList<QRadioButton*>{d.longestSideRadio, d.widthHeightRadio, d.oneFactorRadio, d.twoFactorsRadio}[n - 1]; }

// Sends only the key press, with no release, straight to the target. sendEvent delivers it
// synchronously, so focus moves and typed text can be checked as soon as this returns.
void press(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &down);
}

// What the user does in the batch dialog: picks an option, fills boxes
// (1-based box number -> text) and presses "确定".
ScriptedSizeDialog::Act choose(int opt, QMap<int, QString> texts) {
  // The map is captured by copy because the act runs later, inside ScriptedSizeDialog. The option
  // is clicked before the boxes are filled, so confirm() judges that option's boxes.
  return [=](BatchSizeDialog& d) {
    d.show();
    option(d, opt)->click();
    for (auto it = texts.begin(); it != texts.end(); ++it) box(d, it.key())->setText(it.value());
    d.confirm();
  };
}

}  // namespace

// The folder name holds a space. out() with no name gives the JPG output folder itself, ending in
// a slash.
class BatchDialogsTest : public testpics::BatchFolderTest {
 protected:
  BatchDialogsTest() : BatchFolderTest("照片 batch") {}
  QString out(const QString& name = {}) const { return folder() + "/(Converted JPG Pic)/" + name; }
};

// Each option answers only its own fields and leaves the rest empty. Texts come back exactly as
// typed: " 3.2 " keeps its spaces.
TEST_F(BatchDialogsTest, EachOptionAnswersItsModeAndNumbers) {
  struct Case {
    int option;
    QMap<int, QString> texts;
    BatchSizeMode expected;
  };
  const QList<Case> cases{
      {1, {{1, "800"}}, {BatchSizeMode::LongestSide, "800", "", "", "", "", ""}},
      {2, {{2, "640"}, {3, "480"}}, {BatchSizeMode::WidthHeight, "", "640", "480", "", "", ""}},
      {3, {{4, "0.5"}}, {BatchSizeMode::OneFactor, "", "", "", "0.5", "", ""}},
      {4, {{5, "2"}, {6, " 3.2 "}}, {BatchSizeMode::TwoFactors, "", "", "", "", "2", " 3.2 "}},
  };
  for (const Case& c : cases) {
    ScriptedSizeDialog answer(choose(c.option, c.texts));
    BatchDialogs batch(engine, nullptr, &answer);
    const auto mode = batch.askMode("即将对3个文件进行批量转换");
    ASSERT_TRUE(mode.has_value()) << c.option;
    EXPECT_EQ(mode->mode, c.expected.mode);
    EXPECT_EQ(mode->longSide, c.expected.longSide);
    EXPECT_EQ(mode->width, c.expected.width);
    EXPECT_EQ(mode->height, c.expected.height);
    EXPECT_EQ(mode->factor, c.expected.factor);
    EXPECT_EQ(mode->widthFactor, c.expected.widthFactor);
    EXPECT_EQ(mode->heightFactor, c.expected.heightFactor);
    // Loaded and hidden while the batch runs, carrying the answer.
    BatchSizeDialog* d = batch.batchDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVisible());
    // "BAT" appears only after an accepted confirm. Refused confirms never set it (checked below),
    // and before any confirm the label shows another text.
    EXPECT_EQ(d->answerLabel->text(), "BAT");
    EXPECT_EQ(d->sizeModeGroup->title(), "即将对3个文件进行批量转换");
    // Only the chosen option's boxes stay usable.
    for (int n = 1; n <= 6; ++n) {
      // Option 1 owns box 1, option 2 owns boxes 2 and 3, option 3 owns box 4, and option 4 owns
      // boxes 5 and 6.
      const bool own = (c.option == 1 && n == 1) || (c.option == 2 && (n == 2 || n == 3)) ||
                       (c.option == 3 && n == 4) || (c.option == 4 && n >= 5);
      EXPECT_EQ(box(*d, n)->isEnabled(), own) << "option " << c.option << " box " << n;
    }
  }
  EXPECT_TRUE(script->shown.isEmpty());
}

// Focus lands on the box at fault. An empty box is refused silently, while an unusable one also
// gets a message. For example, height "0" counts as a bad pixel value, and in option 4 width
// factor "0.5" passes but "-1" puts focus on box 6 with the factor message.
TEST_F(BatchDialogsTest, OkRefusesEmptyAndUnusableBoxes) {
  struct Case {
    int option;
    QMap<int, QString> texts;
    int focused;      // the box that gets the focus
    QString message;  // "" = none
  };
  const QString pixels = "像素值必须是整数！", factor = "请输入 大于0 的小数 或者 整数！";
  const QList<Case> cases{
      {1, {}, 1, ""},
      {2, {{3, "480"}}, 2, ""},
      {2, {{2, "abc"}, {3, "480"}}, 2, pixels},
      {2, {{2, "640"}, {3, ""}}, 3, ""},
      {2, {{2, "640"}, {3, "0"}}, 3, pixels},
      {3, {{4, "0"}}, 4, factor},
      {3, {{4, " "}}, 4, factor},
      {4, {{5, "0.5"}, {6, "-1"}}, 6, factor},
  };
  for (const Case& c : cases) {
    script->shown.clear();
    // A fresh dialog for each case, so no option or text carries over from the last one.
    BatchSizeDialog d;
    d.show();
    option(d, c.option)->click();
    for (auto it = c.texts.begin(); it != c.texts.end(); ++it) box(d, it.key())->setText(it.value());
    d.confirm();
    // A refused confirm leaves the dialog open.
    EXPECT_TRUE(d.isVisible()) << c.option << " " << c.focused;
    EXPECT_NE(d.answerLabel->text(), "BAT");
    EXPECT_EQ(d.focusWidget(), box(d, c.focused)) << c.option << " " << c.focused;
    if (c.message.isEmpty()) {
      EXPECT_TRUE(script->shown.isEmpty());
    } else {
      ASSERT_EQ(script->messages(), QStringList{c.message});
      // Refusal messages carry the tool's own title, not the "snapscale" title the converter uses.
      EXPECT_EQ(script->shown[0].title, "墨衡照片(批量)缩图宝");
    }
  }
}

// Return or Enter in the width box moves focus to the height box instead of confirming. In the
// height box it does nothing at all.
TEST_F(BatchDialogsTest, EnterInWidthBoxesMovesOnAndIsNoOk) {
  BatchSizeDialog d;
  d.show();
  EXPECT_EQ(d.focusWidget(), d.longestSideEdit);  // the selected option's first box at the first showing
  d.widthHeightRadio->click();
  EXPECT_EQ(d.focusWidget(), d.widthEdit);
  // The text argument is what the line edit inserts. Without it the key press would type nothing.
  press(d.widthEdit, Qt::Key_7, "7");
  press(d.widthEdit, Qt::Key_Return);
  EXPECT_EQ(d.widthEdit->text(), "7");
  EXPECT_EQ(d.focusWidget(), d.heightEdit);
  press(d.heightEdit, Qt::Key_5, "5");
  press(d.heightEdit, Qt::Key_Return);  // no meaning in the height box: the dialog stays
  EXPECT_TRUE(d.isVisible());

  d.twoFactorsRadio->click();
  press(d.widthFactorEdit, Qt::Key_Enter);
  EXPECT_EQ(d.focusWidget(), d.heightFactorEdit);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.answerLabel->text(), "标志签");
  EXPECT_TRUE(script->shown.isEmpty());
}

// Three ways out are tried: giveUp(), closing the window and Escape. Each must leave no dialog
// kept, no output and no message.
TEST_F(BatchDialogsTest, GivingUpRunsNoBatchAndTouchesNothing) {
  ASSERT_TRUE(testpics::write(in("a.jpg"), 40, 30));
  // An old report sits in the output folder beforehand, to show that giving up neither removes nor
  // rewrites it.
  QDir().mkpath(out());
  dir.write("照片 batch/(Converted JPG Pic)/转换报告.ini", "[old]\r\nx=1\r\n");
  const QList<BatchEntry> entries{{"a.jpg", true}};
  const QList<ScriptedSizeDialog::Act> ways{
      [](BatchSizeDialog& d) {
        d.show();
        d.longestSideEdit->setText("20");
        d.giveUp();
      },
      [](BatchSizeDialog& d) {
        d.show();
        d.longestSideEdit->setText("20");
        d.close();
      },
      [](BatchSizeDialog& d) {
        d.show();
        d.longestSideEdit->setText("20");
        press(&d, Qt::Key_Escape);
      },
  };
  for (const auto& way : ways) {
    ScriptedSizeDialog answer(way);
    BatchDialogs batch(engine, nullptr, &answer);
    batch.start(folder(), entries, {});
    EXPECT_EQ(batch.batchDialog(), nullptr);
    EXPECT_EQ(batch.progressDialog(), nullptr);
  }
  EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList{"转换报告.ini"});
  EXPECT_EQ(dir.read("照片 batch/(Converted JPG Pic)/转换报告.ini"), QByteArray("[old]\r\nx=1\r\n"));
  EXPECT_TRUE(script->shown.isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

// Each row is position, count and name, with the label and percent expected. The percent uses
// integer division, so 2/3 shows "66%", not "67%". The bar label's width is the group's width
// times position over count.
TEST_F(BatchDialogsTest, ProgressShowsEachEntryAndCancelStopsAfterThePictureInHand) {
  BatchProgressDialog jd;
  struct Step {
    int position, count;
    const char* label;
    const char* percent;
  };
  for (const Step& s : {Step{1, 5, "正在分析(1/5)b.jpg", "20%"}, Step{2, 3, "正在分析(2/3)b.jpg", "66%"},
                        Step{3, 3, "正在分析(3/3)b.jpg", "100%"}}) {
    jd.showProgress(s.position, s.count, "b.jpg");
    EXPECT_EQ(jd.entryLabel->text(), s.label);
    EXPECT_EQ(jd.progressBarLabel->text(), s.percent);
    EXPECT_EQ(jd.progressBarLabel->width(), jd.progressBarGroup->width() * s.position / s.count);
  }
  // reject() is what Escape calls. The dialog ignores it, and cancel stays usable.
  jd.reject();  // Escape: the progress stays
  EXPECT_TRUE(jd.cancelButton->isEnabled());

  for (const char* name : {"1.jpg", "2.jpg", "3.jpg"}) ASSERT_TRUE(testpics::write(in(name), 60, 40));
  ScriptedSizeDialog answer(choose(3, {{4, "0.5"}}));
  BatchDialogs batch(engine, nullptr, &answer);
  QStringList seen;
  // "取消" pressed while the first picture is taken up.
  QTimer::singleShot(0, [&] {
    ASSERT_NE(batch.progressDialog(), nullptr);
    seen << batch.progressDialog()->entryLabel->text();
    batch.progressDialog()->cancelButton->click();
  });
  batch.start(folder(), {{"1.jpg", true}, {"2.jpg", true}, {"3.jpg", true}}, {});
  EXPECT_EQ(seen, QStringList{"正在分析(1/3)1.jpg"});
  // The picture in hand is still finished: 60x40 at factor 0.5 gives 30x20. The other two are
  // never started.
  EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList{"1.JPG"});
  EXPECT_EQ(testpics::sizeOf(out("1.JPG")), QSize(30, 20));
  EXPECT_EQ(batch.progressDialog(), nullptr);
  EXPECT_EQ(batch.batchDialog(), nullptr);
  // The summary counts the two unconverted files as failed. With no report written, the message
  // offers the output folder instead of opening a file.
  ASSERT_EQ(script->shown.size(), 1);  // no report to open; the folder is offered
  EXPECT_TRUE(script->shown[0].text.startsWith("共3个文件，成功转换1个，失败2个"));
  EXPECT_TRUE(script->shown[0].text.endsWith("是否转到该目录？\r\n"));
  EXPECT_TRUE(opened.isEmpty());
}

// The only file no longer exists, so nothing is converted. The report opens directly, and the size
// dialog is kept, hidden, for the next batch.
TEST_F(BatchDialogsTest, AfterNothingCouldBeReadTheNextBatchOffersTheSameChoice) {
  int shows = 0;
  ScriptedSizeDialog answer([&](BatchSizeDialog& d) {
    d.show();
    if (++shows == 1) {
      d.widthHeightRadio->click();
      d.widthEdit->setText("64");
      d.heightEdit->setText("48");
    } else {
      // The second showing keeps the first answer's option and numbers but gets the new batch's
      // caption.
      EXPECT_TRUE(d.widthHeightRadio->isChecked());
      EXPECT_EQ(d.widthEdit->text(), "64");
      EXPECT_EQ(d.heightEdit->text(), "48");
      EXPECT_EQ(d.sizeModeGroup->title(), "即将对1个文件进行批量转换");
    }
    d.confirm();
  });
  BatchDialogs batch(engine, nullptr, &answer);
  batch.start(folder(), {{"gone.jpg", true}}, {});
  ASSERT_NE(batch.batchDialog(), nullptr);
  EXPECT_FALSE(batch.batchDialog()->isVisible());
  EXPECT_EQ(opened, QStringList{out("转换报告.ini")});

  ASSERT_TRUE(testpics::write(in("here.jpg"), 100, 100));
  batch.start(folder(), {{"here.jpg", true}}, {});
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(testpics::sizeOf(out("here.JPG")), QSize(64, 48));
  // After a batch that converts something, the dialog is released rather than kept.
  EXPECT_EQ(batch.batchDialog(), nullptr);
}

// The folder argument comes quoted, as on a command line. The fourth argument to start() marks the
// run as unattended.
TEST_F(BatchDialogsTest, UnattendedFolderRunAsksInTheDialogAndShowsProgress) {
  ASSERT_TRUE(testpics::write(in("a.jpg"), 200, 100));
  ASSERT_TRUE(testpics::write(in("b.png"), 80, 160, "PNG"));
  const QString settingsFolder = dir.path() + "/设置/图片缩图宝/";
  ScriptedSizeDialog answer(choose(4, {{5, "0.5"}, {6, "0.25"}}));
  BatchDialogs batch(engine, nullptr, &answer);
  QStringList seen;
  // Runs once during the first picture. It records the label and whether the progress dialog is
  // visible at that moment.
  QTimer::singleShot(0, [&] {
    if (batch.progressDialog())
      seen << batch.progressDialog()->entryLabel->text() << QString::number(batch.progressDialog()->isVisible());
  });
  const int code = UnattendedRun::run(
      engine, {"\"" + folder() + "\""},
      UnattendedRun::BatchStarter([&](const QString& f, const QList<BatchEntry>& e, const ConversionSettings& s) {
        return batch.start(f, e, s, true);
      }),
      settingsFolder);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seen, (QStringList{"正在分析(1/2)a.jpg", "1"}));
  // Width factor 0.5 and height factor 0.25 apply separately: 200x100 becomes 100x25, and the PNG
  // at 80x160 becomes 40x40, saved with the JPG extension.
  EXPECT_EQ(testpics::sizeOf(out("a.JPG")), QSize(100, 25));
  EXPECT_EQ(testpics::sizeOf(out("b.JPG")), QSize(40, 40));
  // The summary is still shown when unattended, but nothing is offered to open.
  ASSERT_EQ(script->shown.size(), 1);  // the summary; never "是否转到该目录？" when unattended
  EXPECT_TRUE(script->shown[0].text.startsWith("共2个文件，成功转换2个，失败0个"));
  EXPECT_EQ(batch.batchDialog(), nullptr);
  EXPECT_EQ(batch.progressDialog(), nullptr);
}
