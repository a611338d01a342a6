// The striped colour gradients painted as the background of the dialogs and panels, one line per pixel row
// or per pixel column.
#include "Gradients.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QEvent>
#include <QWidget>
#include <cstdlib>

#include "platform/PictureBox.h"

namespace mh {

QColor GradientRowColor(int y) { return QColor(qMin(std::abs(255 - y), 255), 222, 222); }

QColor GradientColumnColor(int x) { return QColor(qMin(std::abs(205 - x), 255), 175, 255); }

// One line per pixel row, the last one at the area's height (its bottom edge
// row), so the whole area is covered whatever rounding the caller used.
void PaintGradientRows(QPainter& painter, const QSize& size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y <= size.height(); ++y) {
    painter.setPen(GradientRowColor(y));
    painter.drawLine(0, y, size.width(), y);
  }
  painter.restore();
}

// The columns start at y = 1: the top row of the area keeps what was there.
void PaintGradientColumns(QPainter& painter, const QSize& size) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int x = 0; x <= size.width(); ++x) {
    painter.setPen(GradientColumnColor(x));
    painter.drawLine(x, 1, x, size.height());
  }
  painter.restore();
}

void PaintGradientRows(PictureBox& target) {
  auto p = target.painter();
  PaintGradientRows(*p, target.innerSize());
}

void PaintGradientColumns(PictureBox& target) {
  auto p = target.painter();
  PaintGradientColumns(*p, target.innerSize());
}

namespace {

// A plain widget keeps the gradient as its background brush: Qt repaints it
// under the child widgets by itself.
template <typename Paint>
void paintAsBackground(QWidget& target, Paint paint) {
  if (auto* box = qobject_cast<PictureBox*>(&target)) {
    auto p = box->painter();
    paint(*p, box->innerSize());
    return;
  }
  const QSize size = target.size().expandedTo(QSize(1, 1));
  QPixmap pixmap(size);
  {
    QPainter p(&pixmap);
    // Whatever background the widget had stays where the gradient does not
    // reach (the top row under the columns).
    p.fillRect(QRect(QPoint(0, 0), size), target.palette().brush(QPalette::Window));
    paint(p, size);
  }
  QPalette pal = target.palette();
  pal.setBrush(QPalette::Window, QBrush(pixmap));
  target.setPalette(pal);
  target.setAutoFillBackground(true);
  target.update();
}

// Repaints the gradient of the widget it belongs to after each resize.
class GradientKeeper : public QObject {
 public:
  GradientKeeper(QWidget& target, void (*paint)(QWidget&)) : QObject(&target), paint_(paint) {
    target.installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) paint_(*static_cast<QWidget*>(watched));
    return false;
  }

 private:
  void (*paint_)(QWidget&);
};

}  // namespace

void PaintGradientRows(QWidget& target) {
  paintAsBackground(target, [](QPainter& p, const QSize& s) { PaintGradientRows(p, s); });
}

void PaintGradientColumns(QWidget& target) {
  paintAsBackground(target, [](QPainter& p, const QSize& s) { PaintGradientColumns(p, s); });
}

void KeepGradientRows(QWidget& target) {
  PaintGradientRows(target);
  new GradientKeeper(target, [](QWidget& w) { PaintGradientRows(w); });
}

void KeepGradientColumns(QWidget& target) {
  PaintGradientColumns(target);
  new GradientKeeper(target, [](QWidget& w) { PaintGradientColumns(w); });
}

}  // namespace mh
