// The start-up benchmark's second line, for the eye: the least a Qt program
// does to show a window, one frameless QWidget of the main window's size. Its
// own executable linking Qt Widgets alone, so it pays no library loading of
// the program; the preloaded first-paint probe ends it at its first paint, as
// it ends the program.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.resize(979, 611);
  window.show();
  return app.exec();
}
