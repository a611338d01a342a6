// The designer's dialogs drawn with a fixed border keep their size: the
// window manager is told one least and greatest size, and nothing the user
// does inside them changes it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "designer/AutoModeOverviewDialog.h"
#include "designer/FormulaSourceController.h"
#include "designer/FormulaSourceDialog.h"

using namespace mh;

namespace {

TEST(FixedDialog, NeitherTheFormulaSourceDialogNorTheOverviewCanBeResized) {
  FormulaSourceController source;
  // Block 2 of mode "A": the calculation option shows the rounding list.
  source.prepare(2, QStringLiteral("A/0"), {QStringLiteral("金额"), QStringLiteral("合计")},
                 QStringLiteral("A.多字块计算"));
  struct Case {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  const Case cases[] = {
      {"formula source", [&] { return std::make_unique<FormulaSourceDialog>(source); }},
      {"overview", [] {
         return std::make_unique<AutoModeOverviewDialog>(
             QVector<QStringList>{{"1", "金额", "0/0", "未设置"}, {"2", "合计", "A/2/1+1", "A.多字块计算"}});
       }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.name;
    const QSize shown = dialog->size();
    // What the window manager reads as the window's size hints.
    QWindow* native = dialog->windowHandle();
    ASSERT_NE(native, nullptr) << c.name;
    EXPECT_EQ(native->minimumSize(), shown) << c.name;
    EXPECT_EQ(native->maximumSize(), shown) << c.name;
    // A window manager's resize, and one from the program, are both refused.
    native->resize(shown + QSize(120, 80));
    QCoreApplication::processEvents();
    dialog->resize(shown - QSize(60, 40));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->size(), shown) << c.name;
  }
}

TEST(FixedDialog, TheRoundingListShowsWithoutResizingTheFormulaSourceDialog) {
  FormulaSourceController source;
  source.prepare(2, QStringLiteral("A/0"), {QStringLiteral("金额"), QStringLiteral("合计")},
                 QStringLiteral("A.多字块计算"));
  FormulaSourceDialog dialog(source);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QSize shown = dialog.size();
  ASSERT_FALSE(dialog.roundingCombo->isVisible());
  QRadioButton* calculation = dialog.singleSourceRadios[2];
  ASSERT_TRUE(calculation->isVisible());
  QTest::mouseClick(calculation, Qt::LeftButton, {}, QPoint(6, calculation->height() / 2));
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog.roundingCombo->isVisible());
  EXPECT_EQ(dialog.size(), shown);
}

}  // namespace
