// Start-up order and what the user meets afterwards.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "designer/AttributePanel.h"
#include "MainWindowFixture.h"
#include "common/IniSettings.h"
#include "designer/LayoutTools.h"
#include "platform/PictureBox.h"
#include "platform/SystemFacts.h"
#include "common/Skin.h"
#include "WindowControls.h"

using namespace mh;

namespace {

QStringList items(QComboBox* c) {
  QStringList list;
  for (int i = 0; i < c->count(); ++i) list << c->itemText(i);
  return list;
}

}  // namespace

class StartupTest : public MainWindowFixture {};

TEST_F(StartupTest, FillsListsPanelsAndProductTitle) {
  loginCaption = QStringLiteral("张三(9)");
  ASSERT_TRUE(loadWindow());
  // The locked window starts without its attribute panel, the input-history
  // list, the saved-report list and the record grid; the first use builds
  // the panel, hidden, with its lists.
  EXPECT_EQ(window->designer().builtPanel(), nullptr);
  EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("historyList")), nullptr);
  EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("savedReportList")), nullptr);
  EXPECT_EQ(window->findChild<QTableView*>(QStringLiteral("recordGrid")), nullptr);
  EXPECT_EQ(items(window->attributePanel().autoModeCombo),
            (QStringList{"0.无自动", "1.数字转金额大写", "2.数字除百转金额大写", "3.数字转大写",
                         "4.数字转大写月份日期", "5.日期大写(含年月日)", "6.日期大写(不含年月日)",
                         "7.大写转换为数字", "A.单一字块引用与计算", "B.多字块拼合与计算", "C.号码控制专用",
                         "D.多联式票据专用", "E.连续页码打印专用", "F.照片(图片)专用", "G.电子签名专用"}));
  EXPECT_EQ(window->attributePanel().autoModeCombo->currentIndex(), 0);
  EXPECT_EQ(items(window->attributePanel().statisticRoleCombo), (QStringList{"0.非统计依据", "1.时间依据", "2.数量/金额依据"}));
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Current), QStringLiteral("欢迎使用墨衡软件！"));
  EXPECT_TRUE(window->statusBar().panelText(mh::StatusPanel::Paper).contains(QRegularExpression(QStringLiteral("^Ver:\\d+\\.\\d+\\.\\d+$"))));
  EXPECT_FALSE(window->statusBar().panelText(mh::StatusPanel::Background).isEmpty());
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Hint), system::bitness() + QStringLiteral("位机,用户:") + system::userName());
  // The same texts, left to right in the status bar as the user reads them.
  auto shownInPanel = [this](int position) {
    const auto* panel = window->findChild<QLabel*>(QStringLiteral("statusBar.Panel%1").arg(position));
    return panel ? panel->text() : QStringLiteral("(no panel)");
  };
  EXPECT_EQ(shownInPanel(1), QStringLiteral("欢迎使用墨衡软件！"));
  EXPECT_TRUE(shownInPanel(2).startsWith(QStringLiteral("Ver:")));
  EXPECT_EQ(shownInPanel(6), system::bitness() + QStringLiteral("位机,用户:") + system::userName());
  EXPECT_EQ(mh::testing::controlsOf(*window).organisationNameLabel()->text(), QStringLiteral("墨衡票印通"));
  EXPECT_EQ(mh::testing::controlsOf(*window).organisationShortNameLabel()->text(), QStringLiteral("Moheng Voucher Printer"));
  EXPECT_EQ(mh::testing::controlsOf(*window).currentOperatorLabel()->text(), QStringLiteral("张三(9)"));
  EXPECT_EQ(SkinName(), QStringLiteral("默认皮肤"));
  EXPECT_TRUE(window->openBill().locked);
  EXPECT_TRUE(window->startup().loaded());
  EXPECT_TRUE(mh::testing::controlsOf(*window).billCanvas()->isHidden());
  EXPECT_FALSE(mh::testing::controlsOf(*window).welcomePicture()->isHidden());
  EXPECT_TRUE(window->attributePanel().isHidden());
  // The names looked for above are the ones their first use gives them.
  QListWidget* history = &window->recordPanel().historyList();
  QListWidget* reports = &window->recordPanel().savedReportList();
  QTableView* grid = &window->recordPanel().recordGrid();
  EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("historyList")), history);
  EXPECT_EQ(window->findChild<QListWidget*>(QStringLiteral("savedReportList")), reports);
  EXPECT_EQ(window->findChild<QTableView*>(QStringLiteral("recordGrid")), grid);
}

// The window is filled while the login checks the typed password; a tree
// the main database cannot give is told of only once the login answered,
// and a login that hands the work back unrun leaves the window filled all
// the same.
TEST_F(StartupTest, WindowIsFilledWhileThePasswordIsCheckedAndABadTreeToldAfter) {
  folder.write(QStringLiteral("data/mhpy_bill.pr2"), QByteArray("no database at all, just text"));
  int treeItemsDuringCheck = -1;
  QStringList messagesDuringCheck;
  whileChecking = [&](const std::function<void()>& work) {
    work();
    treeItemsDuringCheck = mh::testing::controlsOf(*window).billTypeTree()->topLevelItemCount();
    messagesDuringCheck = script->messages();
  };
  ASSERT_TRUE(loadWindow());
  EXPECT_EQ(treeItemsDuringCheck, 3);  // the fixed entries
  EXPECT_TRUE(messagesDuringCheck.isEmpty());
  ASSERT_EQ(script->messages().size(), 1);
  EXPECT_TRUE(script->messages()[0].startsWith(QStringLiteral("出错了："))) << script->messages()[0].toStdString();
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Current), QStringLiteral("欢迎使用墨衡软件！"));

  whileChecking = nullptr;
  script->shown.clear();
  ASSERT_TRUE(loadWindow());
  EXPECT_EQ(mh::testing::controlsOf(*window).billTypeTree()->topLevelItemCount(), 3);
  EXPECT_EQ(script->messages().size(), 1);
  EXPECT_EQ(window->statusBar().panelText(mh::StatusPanel::Current), QStringLiteral("欢迎使用墨衡软件！"));
}

TEST_F(StartupTest, DatePanelShowsTheShortDateForm) {
  ASSERT_TRUE(loadWindow());
  const QString shown = window->statusBar().panelText(mh::StatusPanel::Mode);
  EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$")))) << shown.toStdString();
  const qint64 age = QDate::fromString(shown, QStringLiteral("yyyy-MM-dd")).daysTo(QDate::currentDate());
  EXPECT_TRUE(age == 0 || age == 1) << shown.toStdString();  // 1 only across midnight
}

TEST_F(StartupTest, SkinSettingAndCancelledLogin) {
  WriteIniValue("公共参数", "皮肤", "新心情");
  EXPECT_FALSE(loadWindow(/*proceed=*/false));
  EXPECT_EQ(SkinName(), QStringLiteral("新心情"));
  EXPECT_FALSE(window->startup().loaded());
}

TEST_F(StartupTest, SkinWithoutAFolderFallsBackToTheDefaultOnce) {
  for (const char* name : {"已删除的皮肤", "..", "新心情/../..", "默认皮肤/AN"}) {
    SCOPED_TRACE(name);
    script->shown.clear();
    WriteIniValue("公共参数", "皮肤", QString::fromUtf8(name));
    ASSERT_TRUE(loadWindow());
    EXPECT_EQ(SkinName(), QStringLiteral("默认皮肤"));
    EXPECT_EQ(script->messages(),
              QStringList{QStringLiteral("找不到皮肤“") + QString::fromUtf8(name) + QStringLiteral("”，已改用“默认皮肤”。")});
    EXPECT_EQ(ReadIniValue("公共参数", "皮肤"), QStringLiteral("默认皮肤"));
    script->shown.clear();
    ASSERT_TRUE(loadWindow());  // the next start says nothing more
    EXPECT_TRUE(script->messages().isEmpty());
  }
}

// The special-character strip the first block to get the focus shows is
// drawn while the user looks at the freshly painted window, not at the start
// and not in his first click.
TEST_F(StartupTest, TheSpecialCharacterStripIsDrawnAfterTheFirstPaint) {
  ASSERT_TRUE(loadWindow());
  EXPECT_TRUE(window->layoutTools().specialChars().strip()->pixmap().isNull());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->layoutTools().specialChars().strip()->pixmap().isNull(); }, 2000));
  EXPECT_TRUE(window->layoutTools().specialChars().strip()->isHidden());
}
