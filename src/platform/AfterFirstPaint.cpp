#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mh {

namespace {

// Watches the window until the window system has it painted, then runs the
// steps one per zero-timer and goes. The window's first paint happens while
// its native window's first exposure is handled; a zero-timer started then
// runs after it.
class FirstPaintSteps : public QObject {
 public:
  FirstPaintSteps(QWidget& window, QList<std::function<void()>> steps)
      : QObject(&window), window_(window), steps_(std::move(steps)) {
    if (window.windowHandle()) window.windowHandle()->installEventFilter(this);
    else window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && window_.windowHandle()) {
      // The native window exists from the first show on.
      window_.removeEventFilter(this);
      window_.windowHandle()->installEventFilter(this);
    } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose &&
               window_.windowHandle()->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { runNext(); });
    }
    return false;
  }

 private:
  void runNext() {
    if (steps_.isEmpty()) {
      deleteLater();
      return;
    }
    const std::function<void()> step = steps_.takeFirst();
    step();
    QTimer::singleShot(0, this, [this] { runNext(); });
  }

  QWidget& window_;
  QList<std::function<void()>> steps_;
};

}  // namespace

void RunAfterFirstPaint(QWidget& window, QList<std::function<void()>> steps) {
  new FirstPaintSteps(window, std::move(steps));
}

}  // namespace mh
