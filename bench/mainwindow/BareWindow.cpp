// The peer of the start-up benchmark: the least a Qt program does to show a
// window, one frameless QWidget of the main window's size, ending at its
// first paint. Its own executable linking Qt Widgets alone, so it pays no
// library loading of the program.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // With MH_STARTUP_LAUNCHED set (the bench's phases), the time from the
  // launch to here, to compare with the program's.
  if (const char* launched = std::getenv("MH_STARTUP_LAUNCHED")) {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    std::fprintf(stderr, "  bare: launch to main()       %7.1f ms\n", t.tv_sec * 1e3 + t.tv_nsec / 1e6 - std::atof(launched));
  }
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.resize(979, 611);
  PaintWatch watch;
  window.installEventFilter(&watch);
  window.show();
  while (!watch.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  // Ends at the first paint, as the program's side does.
  ::_exit(0);
}
