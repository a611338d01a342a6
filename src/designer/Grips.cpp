#include "Grips.h"

#include <QPalette>
#include <QWidget>

#include "Rulers.h"
#include "common/Units.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

// A grip is 135 twips square outside (9 pixels at 96 dpi), its border included.
constexpr double kGripTwips = 135.0;
const QColor kMarkColor(0, 0, 255);
const QColor kNumberColor(255, 0, 0);

QWidget* makeMark(QWidget* frame, const char* name) {
  auto* mark = new QWidget(frame);
  mark->setObjectName(QString::fromLatin1(name));
  QPalette pal = mark->palette();
  pal.setColor(QPalette::Window, kMarkColor);
  mark->setPalette(pal);
  mark->setAutoFillBackground(true);
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark->hide();
  return mark;
}

// The widget covering a horizontal or vertical line, both end points included.
QRect lineRect(const QLine& line) { return QRect(line.p1(), line.p2()).normalized(); }

}  // namespace

GripLayout LayoutGrips(const QRect& block, const QSize& gripInner) {
  const double L = block.left();
  const double T = block.top();
  const double W = block.width();
  const double H = block.height();
  const double w = gripInner.width();
  const double h = gripInner.height();

  GripLayout layout;
  auto& g = layout.grips;
  g[0] = QPoint(roundHalfEven(L - w), roundHalfEven(T - h));
  g[1] = QPoint(roundHalfEven(g[0].x() + w / 2 + W / 2), g[0].y());
  g[2] = QPoint(roundHalfEven(g[0].x() + w + W), g[0].y());
  g[3] = QPoint(g[0].x(), roundHalfEven(g[0].y() + h + H));
  g[4] = QPoint(g[1].x(), g[3].y());
  g[5] = QPoint(g[2].x(), g[3].y());

  // The marks use the canvas's home offsets, wherever the canvas lies now.
  const int x = block.left() + kCanvasHomeX;
  const int y = block.top() + kCanvasHomeY;
  layout.topRulerMark = QLine(x, 0, x, 7);
  layout.leftRulerMark = QLine(0, y, 7, y);
  return layout;
}

std::array<QPoint, kGripCount> DraggedGrips(int grip, const std::array<QPoint, kGripCount>& start, QPoint offset,
                                            const QRect& block, const QSize& gripInner) {
  std::array<QPoint, kGripCount> g = start;
  const int w = gripInner.width();
  const int h = gripInner.height();
  const auto middle = [](int a, int b) { return roundHalfEven(a + (b - a) / 2.0); };
  switch (grip) {
    case 0: {
      const QPoint corner = start[0] + offset;
      g = LayoutGrips(QRect(corner + QPoint(w, h), block.size()), gripInner).grips;
      g[0] = corner;
      break;
    }
    case 1: {
      const int top = start[1].y() + offset.y();
      const int bottom = block.top() + block.height();
      for (int i : {0, 1, 2}) g[i].setY(top);
      for (int i : {3, 4, 5}) g[i].setY(bottom);
      break;
    }
    case 2:
      g[2] = start[2] + offset;
      g[0].setY(g[2].y());
      g[1] = QPoint(middle(g[0].x(), g[2].x()), g[2].y());
      g[4].setX(g[1].x());
      g[5].setX(g[2].x());
      break;
    case 3:
      g[3] = start[3] + offset;
      g[0].setX(g[3].x());
      g[1].setX(middle(g[0].x(), g[2].x()));
      g[4] = QPoint(g[1].x(), g[3].y());
      g[5].setY(g[3].y());
      break;
    case 4: {
      const int bottom = start[4].y() + offset.y();
      for (int i : {0, 1, 2}) g[i].setY(block.top() - h);
      for (int i : {3, 4, 5}) g[i].setY(bottom);
      break;
    }
    case 5:
      g[5] = start[5] + offset;
      g[3].setY(g[5].y());
      g[2].setX(g[5].x());
      g[1].setX(middle(g[3].x(), g[5].x()));
      g[4] = QPoint(g[1].x(), g[5].y());
      break;
    default:
      break;
  }
  return g;
}

GripSet::GripSet(QWidget* canvas, QWidget* frame, BlockSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
  const int outer = twipsToPixelsX(kGripTwips);
  const QColor window = canvas->palette().color(QPalette::Window);
  static const Qt::CursorShape kCursors[kGripCount] = {Qt::SizeAllCursor,   Qt::SizeVerCursor,
                                                       Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
                                                       Qt::SizeVerCursor,   Qt::SizeFDiagCursor};
  for (int i = 0; i < kGripCount; ++i) {
    auto* grip = new PictureBox(canvas);
    grip->setObjectName(QStringLiteral("grip%1").arg(i));
    grip->setBorder(true);
    grip->resize(outer, outer);
    grip->setBackColor(i == 0 ? QColor(224, 224, 224) : i == 2 ? QColor(255, 255, 255) : window);
    grip->setCursor(kCursors[i]);
    grip->hide();
    grips_[i] = grip;
  }
  topRulerMark_ = makeMark(frame, "topRulerMark");
  leftRulerMark_ = makeMark(frame, "leftRulerMark");
}

void GripSet::showGrips(bool visible) {
  for (PictureBox* grip : grips_) grip->setVisible(visible);

  const Block block = source_ ? source_() : Block{};

  // The block's number is drawn on the first grip when the grips show; a
  // hidden grip is drawn again before it shows.
  PictureBox* first = grips_[0];
  if (visible) {
    first->clear();
    QFont font = first->font();
    font.setPointSize(5);
    first->setFont(font);
    first->setForeColor(kNumberColor);
    first->setCurrentPos(QPointF(-1, 0));
    first->printText(QString::number(block.number));
  }

  const GripLayout layout = LayoutGrips(block.rect, first->innerSize());
  for (int i = 0; i < kGripCount; ++i) {
    grips_[i]->move(layout.grips[i]);
    if (visible) grips_[i]->raise();
  }
  topRulerMark_->setGeometry(lineRect(layout.topRulerMark));
  leftRulerMark_->setGeometry(lineRect(layout.leftRulerMark));
  topRulerMark_->show();
  leftRulerMark_->show();
  topRulerMark_->raise();
  leftRulerMark_->raise();
}

void GripSet::placeTopRulerMark(int blockLeft) {
  const int x = blockLeft + kCanvasHomeX;
  topRulerMark_->setGeometry(lineRect(QLine(x, 0, x, 7)));
}

}  // namespace mh
