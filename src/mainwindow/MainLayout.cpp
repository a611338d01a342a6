// Where the main window's parts go at a layout pass, worked out without any widget.
#include "MainLayout.h"

#include <algorithm>

namespace mh::layout {

WindowPlan PlanWindow(const WindowInput& in) {
  WindowPlan plan;
  const double w = std::max(in.width, kMinWindowWidthTwips);
  const double h = in.height;
  plan.windowWidth = w;
  plan.p1 = QPointF(25, 25);
  plan.img = QRectF(in.p1.width(), 25, w - in.p3Width - in.p1.width(), in.p1.height());
  plan.p3 = QPointF(w - in.p3Width - 25, 25);

  const double treeTop = in.p1.height() + 35;
  // The width is raised to kMinWindowWidthTwips before anything is placed, so the title parts and
  // the canvas frame follow the clamped width, not the real one.
  const double treeHeight =
      h - in.p1.height() - in.statusBarHeight - 40 - (in.locked ? 0 : in.attrPanelHeight);
  plan.tree = QRectF(0, treeTop, in.treeWidth, std::max(0.0, treeHeight));
  plan.attrPanel = QPointF(0, treeTop + plan.tree.height() + 5);

  const QRectF fullFrame(in.treeWidth, treeTop, std::max(0.0, w - in.treeWidth - 30),
                         std::max(0.0, h - in.p1.height() - in.statusBarHeight - 40));
  if (in.recordPanelShown) {
    SplitForRecordPanel(fullFrame, plan.canvasFrame, plan.recordPanel);
  } else {
    plan.canvasFrame = fullFrame;
  }
  return plan;
}

void SplitForRecordPanel(const QRectF& fullFrame, QRectF& frame, QRectF& recordPanel) {
  frame = fullFrame;
  // Example: a 6000-twip frame shrinks to 6000−2500−10 = 3490, and the panel starts 3500 below the
  // frame's top. Too small a frame clamps to 0 height.
  frame.setHeight(std::max(0.0, fullFrame.height() - kRecordPanelHeightTwips - kRecordPanelGapTwips));
  recordPanel = QRectF(frame.left(), frame.top() + frame.height() + kRecordPanelGapTwips, frame.width(),
                       kRecordPanelHeightTwips);
}

QVector<QPoint> PlanToolbar(const QVector<QSize>& sizes, QPoint first, QPoint second, int p3InnerWidth) {
  QVector<QPoint> pos(10);
  // Sizes missing past the vector's end count as zero width.
  auto w = [&](int i) { return i < sizes.size() ? sizes[i].width() : 0; };
  const int top = first.y();
  pos[0] = first;
  pos[1] = second;
  for (int i = 2; i <= 5; ++i) pos[i] = QPoint(pos[i - 1].x() + w(i - 1), top);
  int right = p3InnerWidth - 5;
  // Laid out right to left. Example: inner width 800 and button 9 at 50 wide puts button 9 at x
  // 745.
  for (int i = 9; i >= 6; --i) {
    right -= w(i);
    pos[i] = QPoint(right, top);
  }
  return pos;
}

QVector<QPoint> PlanRecordToolbar(const QVector<QSize>& sizes) {
  QVector<QPoint> pos(sizes.size());
  for (int i = 0; i < sizes.size(); ++i) {
    pos[i] = i == 0 ? QPoint(0, 1) : QPoint(pos[i - 1].x() + sizes[i - 1].width() + 1, pos[i - 1].y());
  }
  return pos;
}

QPoint Centred(const QSize& outer, const QSize& inner) {
  // When inner is larger than outer, the result is negative.
  return QPoint((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2);
}

}  // namespace mh::layout
