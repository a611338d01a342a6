// The peer of the start-up benchmark: the least a Qt program does to show a
// window, one frameless QWidget of the main window's size, ending at its
// first paint. Its own executable linking Qt Widgets alone, so it pays no
// library loading of the program.
#include <unistd.h>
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
