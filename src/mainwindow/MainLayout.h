#pragma once
// Where the main window's parts go at a layout pass, worked out without any
// widget. The window and its direct children are placed in twips; the
// toolbars, the canvas and the welcome page in pixels of their containers.
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QVector>

namespace mh::layout {

inline constexpr double kMinWindowWidthTwips = 15030;
inline constexpr double kRecordPanelHeightTwips = 2500;
inline constexpr double kRecordPanelGapTwips = 10;

struct WindowInput {
  double width = 0;          // window, twips
  double height = 0;
  QSizeF p1;                 // left title picture
  double p3Width = 0;        // right title picture
  double statusBarHeight = 0;
  double treeWidth = 0;
  double attrPanelHeight = 0;
  bool locked = true;
  bool recordPanelShown = false;  // the record panel sits below the canvas frame
};

struct WindowPlan {
  double windowWidth = 0;    // at least kMinWindowWidthTwips
  QPointF p1;
  QRectF img;
  QPointF p3;
  QRectF tree;
  QPointF attrPanel;
  QRectF canvasFrame;
  QRectF recordPanel;        // meaningful when recordPanelShown
};

// The window-level plan of one layout pass. The canvas frame takes the full
// height below the title unless the record panel is shown, in which case the
// frame ends above it so the two never overlap.
WindowPlan PlanWindow(const WindowInput& in);

// The canvas frame with room for the record panel below it, and the panel.
void SplitForRecordPanel(const QRectF& fullFrame, QRectF& frame, QRectF& recordPanel);

// Top-left corners of the main toolbar's ten buttons, leftmost first, in
// titleRightPicture's pixels; sizes holds their inner sizes in the same order.
// The first two stay where they are; the second to sixth form a gapless row
// starting at the second, the seventh to tenth a gapless row ending 5 pixels
// before titleRightPicture's right edge; all share the first one's top.
QVector<QPoint> PlanToolbar(const QVector<QSize>& sizes, QPoint first, QPoint second, int p3InnerWidth);

// Positions of the record toolbar's buttons: button 0 at (0, 1), each next one
// a pixel right of its neighbour.
QVector<QPoint> PlanRecordToolbar(const QVector<QSize>& sizes);

// Top-left that centres inner in outer (whole pixels, truncated).
QPoint Centred(const QSize& outer, const QSize& inner);

}  // namespace mh::layout
