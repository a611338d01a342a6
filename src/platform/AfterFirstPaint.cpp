// Work whose first run is dear (fonts looked up, pictures drawn), done in steps once a freshly shown window
// is first painted, each step on a zero-timer of its own so input waits for one step at most.
#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace mh {

namespace {

// Watches the window until it is first painted, then runs the steps one per
// zero-timer and goes. The first step waits a turn more than the paint:
// whatever the paint queued (the paint watched by others, a flush) is done
// before it.
class FirstPaintSteps : public QObject {
 public:
  FirstPaintSteps(QWidget& window, QList<std::function<void()>> steps)
      : QObject(&window), window_(window), steps_(std::move(steps)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint) {
      window_.removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { runNext(); }); });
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
