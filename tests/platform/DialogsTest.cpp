// The dialog facade: the script tests answer with, and the real Qt boxes and file dialogs it shows otherwise
// (their owner, buttons, width and file-type line).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/ScriptedDialogs.h"

using namespace mh;

TEST(Dialogs, ScriptRecordsWhatWasShownAndAnswersInOrder) {
  DialogScript script;
  script->answers.enqueue(Dialogs::Answer::Yes);
  EXPECT_TRUE(dialogs().askYesNo("确实要删除该票种吗？请慎重！", "请确认"));
  EXPECT_FALSE(dialogs().askYesNo("again?"));  // empty queue: the safe answer
  dialogs().warn("在左侧点选一种票据后，才可以对其解锁或者锁定！");
  ASSERT_EQ(script->shown.size(), 3);
  EXPECT_EQ(script->shown[0].title, "请确认");
  EXPECT_EQ(script->shown[2].title, "墨衡票印通");  // the program's title when none is given
  EXPECT_EQ(script->shown[2].icon, Dialogs::Icon::Warning);
  EXPECT_EQ(script->messages().last(), "在左侧点选一种票据后，才可以对其解锁或者锁定！");
}

TEST(Dialogs, PromptsAndFileDialogsCancelUnlessScripted) {
  DialogScript script;
  QString value = "old";
  EXPECT_FALSE(dialogs().input("名称", "", value));
  EXPECT_EQ(value, "old");
  script->inputs.enqueue("月报");
  EXPECT_TRUE(dialogs().input("名称", "", value));
  EXPECT_EQ(value, "月报");
  EXPECT_EQ(dialogs().openFile("选择图片", "", "*.jpg"), "");
  script->paths.enqueue("/tmp/a.jpg");
  EXPECT_EQ(dialogs().openFile("选择图片", "", "*.jpg"), "/tmp/a.jpg");
}

TEST(Dialogs, AScriptHandsBackTheBackendItReplaced) {
  // The test runner's standing double must come back, or the next test's
  // unscripted box would wait for a click.
  const auto standing = Dialogs::installed();
  {
    DialogScript script;
    EXPECT_NE(Dialogs::installed(), standing);
  }
  EXPECT_EQ(Dialogs::installed(), standing);
}

// Runs show while every real box that comes up is looked at and closed with
// 确定; gives up after five seconds so no test hangs.
static void whileClosingBoxes(const std::function<void()>& show, const std::function<void(QMessageBox&)>& look) {
  QTimer closer;
  const QDeadlineTimer deadline(5000);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        look(*box);
        box->done(QMessageBox::Ok);
      }
    }
    if (deadline.hasExpired()) QApplication::closeAllWindows();
  });
  closer.start(10);
  show();
  closer.stop();
}

TEST(Dialogs, ARealBoxBelongsToTheDialogThatRaisedIt) {
  const auto standing = Dialogs::installed();
  Dialogs::install(nullptr);  // the real Qt boxes
  QDialog login;
  login.setModal(true);
  login.show();
  QWidget* parentOfBox = nullptr;
  whileClosingBoxes([&] { dialogs().warn("密码错误"); }, [&](QMessageBox& box) { parentOfBox = box.parentWidget(); });
  Dialogs::install(standing);
  EXPECT_EQ(parentOfBox, &login);
}

// The photo confirmation's box: 确定 keeps the choice, 以后再说 puts it off.
TEST(Dialogs, ARealOkLaterBoxOffersConfirmAndLater) {
  const auto standing = Dialogs::installed();
  Dialogs::install(nullptr);  // the real Qt boxes
  for (const char* pressed : {"以后再说", "确定"}) {
    QStringList captions;
    QTimer clicker;
    const QDeadlineTimer deadline(5000);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        for (QAbstractButton* b : box->buttons())
          if (b->text() == QString::fromUtf8(pressed)) QTest::mouseClick(b, Qt::LeftButton);
      }
      if (deadline.hasExpired()) QApplication::closeAllWindows();
    });
    clicker.start(10);
    const Dialogs::Answer answer =
        dialogs().message("已选择图片或照片：", QString(), Dialogs::Icon::Question, Dialogs::Buttons::OkLater);
    clicker.stop();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"以后再说", "确定"})) << pressed;
    EXPECT_EQ(answer, QString::fromUtf8(pressed) == "确定" ? Dialogs::Answer::Ok : Dialogs::Answer::Cancel);
  }
  Dialogs::install(standing);
}

// A short text under a longer title: the box is wide enough for the title,
// which the window manager would otherwise cut to "…".
TEST(Dialogs, ARealBoxIsAsWideAsItsTitle) {
  const auto standing = Dialogs::installed();
  Dialogs::install(nullptr);
  const QString title = QStringLiteral("登录验证：请核对您的密码后重新输入");
  int width = 0;
  whileClosingBoxes([&] { dialogs().warn(QStringLiteral("密码错误"), title); },
                    [&](QMessageBox& box) { width = box.width(); });
  Dialogs::install(standing);
  QFont bold = QApplication::font();
  bold.setBold(true);
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100);
}

// A real file dialog at its own size: once the folder is listed, every
// column (the date last) is as wide as its entries need and all of them fit
// in the list, so no date is cut.
TEST(Dialogs, ARealFileDialogShowsItsColumnsUncut) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath(QStringLiteral("票据模板导出文件.xlsx")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();
  const auto standing = Dialogs::installed();
  Dialogs::install(nullptr);
  for (int kind = 0; kind < 2; ++kind) {
    QStringList cut;
    bool listed = false;
    QTimer looker;
    const QDeadlineTimer deadline(5000);
    QObject::connect(&looker, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        auto* view = dialog->findChild<QTreeView*>();
        if (!view) continue;
        const QAbstractItemView* list = view;
        listed = listed || view->model()->rowCount(view->rootIndex()) > 0;
        cut.clear();
        int columns = 0;
        for (int c = 0; c < view->header()->count(); ++c) {
          columns += view->header()->sectionSize(c);
          if (c > 0 && view->header()->sectionSize(c) < list->sizeHintForColumn(c))
            cut << QStringLiteral("column %1: %2 < %3").arg(c).arg(view->header()->sectionSize(c)).arg(list->sizeHintForColumn(c));
        }
        if (columns > view->viewport()->width())
          cut << QStringLiteral("columns %1 > list %2").arg(columns).arg(view->viewport()->width());
        if ((listed && cut.isEmpty()) || deadline.hasExpired()) dialog->reject();
      }
    });
    looker.start(50);
    if (kind == 0) dialogs().openFile(QStringLiteral("请选择"), folder.path(), QStringLiteral("文件(*.xlsx)"));
    else dialogs().saveFile(QStringLiteral("保存"), folder.filePath(QStringLiteral("a.xlsx")), QStringLiteral("文件(*.xlsx)"));
    looker.stop();
    EXPECT_TRUE(listed) << kind;
    EXPECT_EQ(cut, QStringList{}) << kind;
  }
  Dialogs::install(standing);
}

// The file-type line of a real file dialog names each pattern once: a
// filter whose name already shows its patterns is shown by its name, one
// whose name shows none with the pattern list after it.
TEST(Dialogs, ARealFileDialogNamesEachPatternOnce) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto standing = Dialogs::installed();
  Dialogs::install(nullptr);
  const struct {
    const char* filter;
    const char* shown;
  } cases[] = {
      {"图片文件(*.JPG) (*.jpg *.JPG)", "图片文件(*.JPG)"},
      {"图片文件(*.JPG;*.BMP) (*.jpg *.bmp *.JPG *.BMP)", "图片文件(*.JPG;*.BMP)"},
      {"Excel 工作簿 (*.xlsx *.XLSX)", "Excel 工作簿 (*.xlsx *.XLSX)"},
  };
  for (const auto& c : cases) {
    for (int kind = 0; kind < 2; ++kind) {
      SCOPED_TRACE(std::string(c.filter) + (kind == 0 ? " open" : " save"));
      QString line;
      QTimer looker;
      const QDeadlineTimer deadline(5000);
      QObject::connect(&looker, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          auto* dialog = qobject_cast<QFileDialog*>(w);
          if (!dialog || !dialog->isVisible()) continue;
          if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) line = types->currentText();
          if (!line.isEmpty() || deadline.hasExpired()) dialog->reject();
        }
      });
      looker.start(20);
      const QString filter = QString::fromUtf8(c.filter);
      if (kind == 0) dialogs().openFile(QStringLiteral("请选择一个图片或照片"), folder.path(), filter);
      else dialogs().saveFile(QStringLiteral("保存"), folder.filePath(QStringLiteral("a")), filter);
      looker.stop();
      EXPECT_EQ(line, QString::fromUtf8(c.shown));
    }
  }
  Dialogs::install(standing);
}
