// The canvas area's controls, built in the order they stack on the window.
#include "CanvasControls.h"

#include <QFrame>
#include <QTextEdit>
#include <algorithm>

#include "CurrentBlockView.h"
#include "Grips.h"
#include "Rulers.h"
#include "common/CanvasFrameColour.h"
#include "platform/PictureBox.h"

namespace mh {

// The frame (600 x 400) is a child of the window and the canvas (560 x 360) a child of the frame,
// so moving the canvas inside the frame is what pans the bill.
CanvasControls::CanvasControls(QWidget& window, const std::unique_ptr<DesignerController>& designer)
    : window_(window) {
  frame_ = new PictureBox(&window, QStringLiteral("canvasFrame"), QSize(600, 400));
  frame_->setBackColor(CanvasFrameColour());
  canvas_ = new PictureBox(frame_, QStringLiteral("billCanvas"), QSize(560, 360));
  canvas_->setBackColor(Qt::white);
  canvas_->move(kCanvasHomeX, kCanvasHomeY);

  // The template block goes in first, so it is always index 0 of blocks_ and templateBlock() has
  // an entry to return from here on.
  auto* tmpl = new QTextEdit(canvas_);
  tmpl->setObjectName(QStringLiteral("blockViews(0)"));
  tmpl->setFont(QFont(QStringLiteral("宋体"), 9));
  tmpl->setGeometry(0, 0, 80, 24);
  tmpl->hide();
  blocks_ = {tmpl};
  band_ = new QFrame(canvas_);
  band_->setObjectName(QStringLiteral("rubberBand"));
  band_->setFrameShape(QFrame::Box);
  band_->hide();
  // The grips' CurrentBlockView keeps references to blocks_ and to the window's designer pointer,
  // which is still empty here, so the current block is looked up each time the grips ask for it.
  grips_ = new GripSet(canvas_, frame_, std::make_unique<CurrentBlockView>(blocks_, designer), &window);

  // The alignment bar, nudge bar and undo button start hidden.
  alignBar_ = new PictureBox(frame_, QStringLiteral("alignBar"), QSize(200, 30));
  alignBar_->setAutoSize(true);
  alignBar_->hide();
  nudgeBar_ = new PictureBox(frame_, QStringLiteral("nudgeBar"), QSize(120, 30));
  nudgeBar_->setAutoSize(true);
  nudgeBar_->hide();
  undoButton_ = new PictureBox(frame_, QStringLiteral("undoButton"), QSize(30, 30));
  undoButton_->setAutoSize(true);
  undoButton_->hide();
}

void CanvasControls::placeCanvasAtHome() {
  const QSize inner = frame_->innerSize();
  canvas_->move(kCanvasHomeX, kCanvasHomeY);
  // The canvas fills the frame's inner size less 16 pixels across and 22 down, never below 0; for
  // an inner size of 10 x 10 the canvas becomes 0 x 0.
  canvas_->setInnerSize(QSize(std::max(0, inner.width() - 16), std::max(0, inner.height() - 22)));
}

void CanvasControls::placeBandOverTemplate() {
  const QWidget& tmpl = templateBlock();
  // For a template block at (0, 0, 80, 24) the band is (-1, -1, 81, 25): one pixel out on the left
  // and top, with the same right and bottom edges.
  band_->setGeometry(tmpl.x() - 1, tmpl.y() - 1, tmpl.width() + 1, tmpl.height() + 1);
}

void CanvasControls::placeFrame(const QRect& rect) { frame_->setGeometry(rect); }

}  // namespace mh
