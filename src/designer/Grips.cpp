// The six grips around the current text block of the canvas and the two blue marks on the rulers that point at its
// left and top edges.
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

// A mark is a filled blue widget on the ruler frame. Clicks pass through it to the ruler, and it
// stays hidden until showGrips places it.
QWidget* makeMark(QWidget* frame, const char* name) {
  auto* mark = new QWidget(frame);
  mark->setObjectName(QString::fromLatin1(name));
  QPalette pal = mark->palette();
  pal.setColor(QPalette::Window, kMarkColor);
  mark->setPalette(pal);
  // Without auto-fill, the palette's Window colour would not be painted.
  mark->setAutoFillBackground(true);
  mark->setAttribute(Qt::WA_TransparentForMouseEvents);
  mark->hide();
  return mark;
}

// The move cursor, or the resize cursor along the edges the grip drags.
Qt::CursorShape cursorOf(Grip grip) {
  // Top-right and bottom-left share one diagonal cursor and bottom-right takes the other; a value
  // outside the enum falls back to the arrow.
  switch (grip) {
    case Grip::Move: return Qt::SizeAllCursor;
    case Grip::Top:
    case Grip::Bottom: return Qt::SizeVerCursor;
    case Grip::TopRight:
    case Grip::BottomLeft: return Qt::SizeBDiagCursor;
    case Grip::BottomRight: return Qt::SizeFDiagCursor;
  }
  return Qt::ArrowCursor;
}

// The widget covering a horizontal or vertical line, both end points included.
QRect lineRect(const QLine& line) { return QRect(line.p1(), line.p2()).normalized(); }

}  // namespace

// Places the grips, using their inner size, around block. Example: a block at (100,50) sized 200
// by 80 with 8 by 8 inner grips gives Move (92,42), Top (196,42), TopRight (300,42), BottomLeft
// (92,130), Bottom (196,130) and BottomRight (300,130). The other five grips are derived from the
// rounded Move point so that rows and columns line up.
GripLayout LayoutGrips(const QRect& block, const QSize& gripInner) {
  using enum Grip;
  const double L = block.left();
  const double T = block.top();
  const double W = block.width();
  const double H = block.height();
  const double w = gripInner.width();
  const double h = gripInner.height();

  GripLayout layout;
  auto& g = layout.grips;
  g[Move] = QPoint(roundHalfEven(L - w), roundHalfEven(T - h));
  g[Top] = QPoint(roundHalfEven(g[Move].x() + w / 2 + W / 2), g[Move].y());
  g[TopRight] = QPoint(roundHalfEven(g[Move].x() + w + W), g[Move].y());
  g[BottomLeft] = QPoint(g[Move].x(), roundHalfEven(g[Move].y() + h + H));
  g[Bottom] = QPoint(g[Top].x(), g[BottomLeft].y());
  g[BottomRight] = QPoint(g[TopRight].x(), g[BottomLeft].y());

  // The marks use the canvas's home offsets, wherever the canvas lies now.
  const int x = block.left() + kCanvasHomeX;
  const int y = block.top() + kCanvasHomeY;
  layout.topRulerMark = QLine(x, 0, x, 7);
  layout.leftRulerMark = QLine(0, y, 7, y);
  return layout;
}

// The dragged grip follows the pointer from where it was pressed, and the others are rebuilt
// around it. block is the block's pixel rectangle now and supplies the edge that the drag does not
// move.
GripPoints DraggedGrips(Grip grip, const GripPoints& start, QPoint offset, const QRect& block, const QSize& gripInner) {
  using enum Grip;
  GripPoints g = start;
  const int w = gripInner.width();
  const int h = gripInner.height();
  const auto middle = [](int a, int b) { return roundHalfEven(a + (b - a) / 2.0); };
  switch (grip) {
    case Move: {
      const QPoint corner = start[Move] + offset;
      // The layout is rebuilt around the moved block, then Move is set exactly to the pointer's
      // corner so rounding cannot shift it.
      g = LayoutGrips(QRect(corner + QPoint(w, h), block.size()), gripInner).grips;
      g[Move] = corner;
      break;
    }
    case Top: {
      const int top = start[Top].y() + offset.y();
      // The lower row stays on the block's bottom (top plus height), while the upper row follows
      // the pointer even past it.
      const int bottom = block.top() + block.height();
      for (Grip upper : {Move, Top, TopRight}) g[upper].setY(top);
      for (Grip lower : {BottomLeft, Bottom, BottomRight}) g[lower].setY(bottom);
      break;
    }
    case TopRight:
      g[TopRight] = start[TopRight] + offset;
      g[Move].setY(g[TopRight].y());
      // The middle grips are recentred between their corners; middle(92, 300) gives 196.
      g[Top] = QPoint(middle(g[Move].x(), g[TopRight].x()), g[TopRight].y());
      g[Bottom].setX(g[Top].x());
      g[BottomRight].setX(g[TopRight].x());
      break;
    case BottomLeft:
      g[BottomLeft] = start[BottomLeft] + offset;
      g[Move].setX(g[BottomLeft].x());
      g[Top].setX(middle(g[Move].x(), g[TopRight].x()));
      g[Bottom] = QPoint(g[Top].x(), g[BottomLeft].y());
      g[BottomRight].setY(g[BottomLeft].y());
      break;
    case Bottom: {
      const int bottom = start[Bottom].y() + offset.y();
      // The upper row goes back to one inner grip height above the block, where LayoutGrips puts
      // it.
      for (Grip upper : {Move, Top, TopRight}) g[upper].setY(block.top() - h);
      for (Grip lower : {BottomLeft, Bottom, BottomRight}) g[lower].setY(bottom);
      break;
    }
    case BottomRight:
      g[BottomRight] = start[BottomRight] + offset;
      g[BottomLeft].setY(g[BottomRight].y());
      g[TopRight].setX(g[BottomRight].x());
      g[Top].setX(middle(g[BottomLeft].x(), g[BottomRight].x()));
      g[Bottom] = QPoint(g[Top].x(), g[BottomRight].y());
      break;
  }
  return g;
}

GripSet::GripSet(QWidget* canvas, QWidget* frame, std::unique_ptr<GripBlockSource> source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
  // Each grip is square, and its outer size in pixels comes from the twips constant at the
  // screen's horizontal resolution.
  const int outer = twipsToPixelsX(kGripTwips);
  const QColor window = canvas->palette().color(QPalette::Window);
  for (const Grip which : kGrips) {
    const std::size_t i = GripIndex(which);
    auto* grip = new PictureBox(canvas);
    grip->setObjectName(QStringLiteral("grip%1").arg(i));
    grip->setBorder(true);
    grip->resize(outer, outer);
    // The move grip is light grey and the top-right grip white; the other grips take the canvas
    // background colour.
    grip->setBackColor(which == Grip::Move       ? QColor(224, 224, 224)
                       : which == Grip::TopRight ? QColor(255, 255, 255)
                                                 : window);
    grip->setCursor(cursorOf(which));
    grip->hide();
    grips_[i] = grip;
  }
  topRulerMark_ = makeMark(frame, "topRulerMark");
  leftRulerMark_ = makeMark(frame, "leftRulerMark");
}

void GripSet::showGrips(bool visible) {
  for (PictureBox* grip : grips_) grip->setVisible(visible);

  // With no source, a default-built block is laid out and numbered.
  const Block block = source_ ? source_->currentGripBlock() : Block{};

  // The block's number is drawn on the move grip when the grips show; a
  // hidden grip is drawn again before it shows.
  PictureBox* first = grip(Grip::Move);
  if (visible) {
    first->clear();
    QFont font = first->font();
    font.setPointSize(5);
    first->setFont(font);
    first->setForeColor(kNumberColor);
    // The number is printed in red at 5 points, starting just left of the grip's origin.
    first->setCurrentPos(QPointF(-1, 0));
    first->printText(QString::number(block.number));
  }

  const GripLayout layout = LayoutGrips(block.rect, first->innerSize());
  for (int i = 0; i < kGripCount; ++i) {
    grips_[i]->move(layout.grips[i]);
    // Raising keeps shown grips above their sibling widgets on the canvas.
    if (visible) grips_[i]->raise();
  }
  topRulerMark_->setGeometry(lineRect(layout.topRulerMark));
  leftRulerMark_->setGeometry(lineRect(layout.leftRulerMark));
  // The marks are placed, shown and raised whether or not the grips are.
  topRulerMark_->show();
  leftRulerMark_->show();
  topRulerMark_->raise();
  leftRulerMark_->raise();
}

GripSet::~GripSet() = default;

// Moves only the top ruler mark, to the place LayoutGrips gives it for a block whose left edge is
// blockLeft.
void GripSet::placeTopRulerMark(int blockLeft) {
  const int x = blockLeft + kCanvasHomeX;
  topRulerMark_->setGeometry(lineRect(QLine(x, 0, x, 7)));
}

}  // namespace mh
