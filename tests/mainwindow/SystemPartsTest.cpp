// Single instance, web addresses, the exit sequence and the welcome page.
#include <gtest/gtest.h>

#include <QLabel>
#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QRegularExpression>

#include "ExitSequence.h"
#include "MainWindowFixture.h"
#include "common/BackupSetName.h"
#include "TitleBar.h"
#include "WelcomePage.h"
#include "TrayIcon.h"
#include "WebAddress.h"
#include "WelcomeTexts.h"
#include "WindowControls.h"

using namespace mh;

TEST(WebAddress, OnlyWebPagesAreOpened) {
  const struct { const char* text; bool ok; } cases[] = {
      {"http://example.com", true}, {"https://example.com/x?y=1", true}, {"www.example.com", true},
      {"file:///etc/passwd", false}, {"javascript:alert(1)", false},   {"ftp://example.com", false},
      {"", false},                   {"/usr/bin/xterm", false}};
  for (const auto& c : cases) EXPECT_EQ(IsOpenableWebAddress(QString::fromUtf8(c.text)), c.ok) << c.text;
}

TEST(ExitSequence, BackupSetNameAndFolder) {
  const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
  EXPECT_EQ(DatedBackupSetName(when, 123), QStringLiteral("20240305_070809_123"));
  EXPECT_TRUE(DatedBackupSetName(QDateTime::currentDateTime(), 999)
                  .contains(QRegularExpression(QStringLiteral("^\\d{8}_\\d{6}_\\d{3}$"))));
  EXPECT_EQ(ExitBackupFolder(QStringLiteral(" /b/x ")), QStringLiteral("/b/x/"));
  EXPECT_EQ(ExitBackupFolder(QStringLiteral("/b/x/")), QStringLiteral("/b/x/"));
}

class ExitTest : public MainWindowFixture {};

TEST_F(ExitTest, WelcomeHotAreasGateTheWizardAndExplain) {
  ASSERT_TRUE(loadWindow());
  WelcomePage* title = &window->welcomePage();
  ASSERT_NE(title, nullptr);
  gateAnswer = false;
  title->runHotArea(WelcomeHotArea::BillCategories);
  EXPECT_EQ(gates, QStringList{"运行票据设置向导"});
  EXPECT_TRUE(calls.isEmpty());
  title->runHotArea(WelcomeHotArea::PreviewAndPrint);
  EXPECT_EQ(script->last()->title, QStringLiteral("愉快打印"));
  title->showHotAreaText(WelcomeHotArea::RecordEntry);
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeHeadingLabel()->text(), QStringLiteral("日常应用 - 数据录入"));
  title->showWelcomeText();
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeHeadingLabel()->text(), QStringLiteral("墨衡票印通"));
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeTextLabel()->text(), welcome::PageText());
}

TEST_F(ExitTest, HotAreaTextsStayWhileThePointerMovesOverIt) {
  ASSERT_TRUE(loadWindow());
  window->show();
  auto moveOver = [](QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  };
  QWidget* hot = mh::testing::controlsOf(*window).welcomeHotArea(WelcomeHotArea::Query);
  moveOver(hot, QPoint(2, 2));
  moveOver(hot, QPoint(5, 3));
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeHeadingLabel()->text(), welcome::HotAreaHeading(WelcomeHotArea::Query));
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeTextLabel()->text(), welcome::HotAreaText(WelcomeHotArea::Query));
  // Back on the bare page, the page's own texts return.
  moveOver(mh::testing::controlsOf(*window).welcomePicture(), QPoint(1, 1));
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeHeadingLabel()->text(), welcome::PageHeading());
  EXPECT_EQ(mh::testing::controlsOf(*window).welcomeTextLabel()->text(), welcome::PageText());
}

// Every explanation, and the page's own text, is shown whole in the text
// label (6375 twips wide, at least 1575 high) in the font the window shows it
// with: none is cut at the bottom, hot area 3's last paragraph included, and
// the label stays inside the picture's plain place.
TEST_F(ExitTest, EveryWelcomeTextFitsItsLabel) {
  ASSERT_TRUE(loadWindow());
  window->show();
  QLabel* label = mh::testing::controlsOf(*window).welcomeTextLabel();
  EXPECT_EQ(label->pos(), QPoint(40, 104));
  EXPECT_EQ(label->width(), 425);
  EXPECT_GE(label->height(), 105);
  EXPECT_LE(label->geometry().bottom(), 3255 / 15);
  QStringList texts{welcome::PageText()};
  for (const WelcomeHotArea area : kWelcomeHotAreas) texts << welcome::HotAreaText(area);
  for (const QString& text : texts) {
    label->setText(text);
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << text.toStdString();
  }
}

// The delivered welcome picture shows a link under each of the seven hot
// areas, and leaves the place of the heading and text labels plain, so the
// texts shown there run over nothing the picture draws.
TEST_F(ExitTest, TheDeliveredWelcomePictureShowsEachHotAreaAndKeepsTheTextPlacePlain) {
  ASSERT_EQ(QProcess::execute(QStringLiteral(MH_MAKE_PROGRAM_FOLDER_EXE),
                              {folder.path(), QStringLiteral(MH_SOURCE_DIR "/program")}),
            0);
  ASSERT_TRUE(loadWindow());
  const QImage page = mh::testing::controlsOf(*window).welcomePicture()->picture();
  ASSERT_FALSE(page.isNull());
  auto isLink = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 90; };  // the links' blue
  for (const WelcomeHotArea area : kWelcomeHotAreas) {  // the seven hot areas of the welcome page
    const int i = WelcomeHotAreaIndex(area);
    const QRect hot = mh::testing::controlsOf(*window).welcomeHotArea(area)->geometry();
    ASSERT_TRUE(page.rect().contains(hot)) << i;
    int link = 0;
    for (int y = hot.top() + 3; y <= hot.bottom() - 3; ++y)
      for (int x = hot.left() + 3; x <= hot.right() - 3; ++x) link += isLink(page.pixel(x, y));
    EXPECT_GT(link, (hot.width() - 6) * (hot.height() - 6) / 2) << "hot area " << i;
  }
  const QRect text = mh::testing::controlsOf(*window).welcomeHeadingLabel()->geometry().united(mh::testing::controlsOf(*window).welcomeTextLabel()->geometry());
  ASSERT_TRUE(page.rect().contains(text));
  const QRgb plain = page.pixel(text.center());
  int drawn = 0;
  for (int y = text.top(); y <= text.bottom(); ++y)
    for (int x = text.left(); x <= text.right(); ++x) {
      const QRgb c = page.pixel(x, y);
      drawn += std::abs(qRed(c) - qRed(plain)) + std::abs(qGreen(c) - qGreen(plain)) +
                   std::abs(qBlue(c) - qBlue(plain)) > 24;
    }
  EXPECT_EQ(drawn, 0);
}

TEST_F(ExitTest, PuttingAwayWithoutATrayMinimisesInsteadOfHiding) {
  ASSERT_TRUE(loadWindow());
  EXPECT_EQ(window->tray().toolTip(), QStringLiteral("墨衡票印通，打印必备"));
  window->show();
  QCoreApplication::processEvents();
  ASSERT_FALSE(window->tray().isAvailable());  // the offscreen desktop has no tray
  TitleBar* title = &window->titleBar();
  ASSERT_NE(title, nullptr);
  title->minimiseToTray();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isMinimized());
  window->tray().bringBack();
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isMinimized());
}

// The title pictures drag the window with whichever button pressed them; the
// drag follows that button and ends when it is released.
TEST_F(ExitTest, TheTitlePicturesDragTheWindowWithAnyButton) {
  ASSERT_TRUE(loadWindow());
  window->show();
  QCoreApplication::processEvents();
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    for (QWidget* picture : {static_cast<QWidget*>(mh::testing::controlsOf(*window).titleLeftPicture()),
                             static_cast<QWidget*>(mh::testing::controlsOf(*window).titleRightPicture())}) {
      ASSERT_NE(picture, nullptr);
      window->move(100, 60);
      QCoreApplication::processEvents();
      const QPoint grab(picture->width() / 2, 5);
      QTest::mousePress(picture, button, Qt::NoModifier, grab);
      QTest::mouseMove(picture, grab + QPoint(30, 20));
      EXPECT_EQ(window->pos(), QPoint(130, 80)) << int(button);
      // The pointer stays on the grab point, so the picture sees it there.
      QTest::mouseRelease(picture, button, Qt::NoModifier, grab);
      QTest::mouseMove(picture, grab + QPoint(15, 15));
      EXPECT_EQ(window->pos(), QPoint(130, 80)) << int(button) << " released";
    }
  }
}
