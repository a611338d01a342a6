// The peer of the start-up benchmark: a small Qt program that shows what the
// main window shows at start, written as plainly as Qt allows: every visible
// text in its face and size at its place, the bill-type tree with its entries
// and every bill type (the benchmark adds them to the dump), and the welcome picture decoded from its file. Its own executable
// linking Qt Widgets alone.
//   mainwindow_same_texts_window <window dump> <welcome picture>
// The dump is what the preloaded first-paint probe wrote of the program's
// window; the probe also ends this process at its first paint.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

QString unescaped(const QByteArray& field) {
  QString text = QString::fromUtf8(field);
  text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  return text;
}

// Fields x y w h family pt px weight italic, from `first` on.
void place(QWidget& widget, const QList<QByteArray>& f, int first) {
  widget.setGeometry(f.value(first).toInt(), f.value(first + 1).toInt(), f.value(first + 2).toInt(),
                     f.value(first + 3).toInt());
  QFont font(unescaped(f.value(first + 4)));
  const double points = f.value(first + 5).toDouble();
  if (points > 0) font.setPointSizeF(points);
  else font.setPixelSize(f.value(first + 6).toInt());
  font.setWeight(QFont::Weight(f.value(first + 7).toInt()));
  font.setItalic(f.value(first + 8) == "1");
  widget.setFont(font);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <window dump> <welcome picture>\n", argv[0]);
    return 2;
  }
  QFile dump(QString::fromLocal8Bit(argv[1]));
  if (!dump.open(QIODevice::ReadOnly)) return 2;

  QWidget window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  QTreeWidget* tree = nullptr;
  std::vector<QTreeWidgetItem*> parents;
  for (const QByteArray& line : dump.readAll().split('\n')) {
    const QList<QByteArray> f = line.split('\t');
    if (f.value(0) == "window") {
      window.resize(f.value(1).toInt(), f.value(2).toInt());
    } else if (f.value(0) == "text") {
      auto* label = new QLabel(unescaped(f.value(10)), &window);
      place(*label, f, 1);
    } else if (f.value(0) == "tree") {
      tree = new QTreeWidget(&window);
      tree->setHeaderHidden(true);
      place(*tree, f, 1);
      parents.clear();
    } else if (f.value(0) == "item" && tree) {
      const size_t depth = f.value(1).toUInt();
      parents.resize(std::min(depth, parents.size()));
      auto* item = parents.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(parents.back());
      item->setText(0, unescaped(f.value(3)));
      item->setExpanded(f.value(2) == "1");
      parents.push_back(item);
    }
  }
  if (!tree) return 2;

  auto* picture = new QLabel(&window);
  picture->setPixmap(QPixmap(QString::fromLocal8Bit(argv[2])));
  picture->adjustSize();
  picture->move(tree->geometry().right() + 10, tree->y());
  picture->lower();

  window.show();
  return app.exec();
}
