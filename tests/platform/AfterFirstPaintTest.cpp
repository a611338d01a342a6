// Steps put off until a window's first paint: none runs before it, each gets its own turn of the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/AfterFirstPaint.h"

namespace {

// A window that notes its paints in the log the steps write to; its first
// paint also queues something, as anything watching the paint may.
class LoggingWindow : public QWidget {
 public:
  explicit LoggingWindow(QStringList& log) : log_(log) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    if (log_.isEmpty()) QTimer::singleShot(0, [this] { log_ << QStringLiteral("queued by the paint"); });
    log_ << QStringLiteral("paint");
  }

 private:
  QStringList& log_;
};

}  // namespace

// Nothing runs while the window is built and shown; once it is painted the
// steps run in order, after what the paint queued, and what was queued by
// one step (a key, a timer) is handled before the next step starts.
TEST(AfterFirstPaint, StepsRunAfterTheFirstPaintOneEventLoopTurnEach) {
  QStringList log;
  LoggingWindow window(log);
  window.resize(200, 100);
  mh::RunAfterFirstPaint(window, {[&] {
                                    log << QStringLiteral("step 1");
                                    QTimer::singleShot(0, [&] { log << QStringLiteral("between"); });
                                  },
                                  [&] { log << QStringLiteral("step 2"); }});
  QApplication::processEvents();
  EXPECT_TRUE(log.isEmpty());
  window.show();
  EXPECT_TRUE(log.isEmpty());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 5; }, 2000));
  EXPECT_EQ(log, (QStringList{"paint", "queued by the paint", "step 1", "between", "step 2"}));

  // Later paints start nothing again.
  window.repaint();
  QTest::qWait(20);
  EXPECT_EQ(log.size(), 6);
}
