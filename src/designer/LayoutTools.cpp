#include "LayoutTools.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "AlignTools.h"
#include "ColourStrip.h"
#include "DesignerCanvas.h"
#include "AlignReferenceDialog.h"
#include "GripDrag.h"
#include "Grips.h"
#include "Nudge.h"
#include "Rulers.h"
#include "RubberBandSelection.h"
#include "SlideIn.h"
#include "SpecialCharacters.h"
#include "common/Units.h"
#include "billmodel/BillTemplate.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

namespace {

constexpr int kSlideIntervalMs = 100;

// The modifier keys that count for the canvas: Shift, Ctrl and Alt.
Qt::KeyboardModifiers ShiftState(const QMouseEvent* e) {
  return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}
bool CtrlAlone(const QMouseEvent* e) { return ShiftState(e) == Qt::ControlModifier; }
// Alt draws where the window manager leaves Alt-drags to the window;
// Ctrl+Alt draws everywhere.
bool DrawKeys(const QMouseEvent* e) {
  const auto s = ShiftState(e);
  return s == Qt::AltModifier || s == (Qt::ControlModifier | Qt::AltModifier);
}

QLabel* MakeButtonLabel(QWidget* parent, const QString& name, const QString& tip) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setToolTip(tip);
  label->setFrameShape(QFrame::Box);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

QRectF CanvasPixelsToMm(const QRect& r, const Resolution& res) {
  return QRectF(Distance::fromPixelsX(r.x(), res).mm(), Distance::fromPixelsY(r.y(), res).mm(),
                Distance::fromPixelsX(r.width(), res).mm(), Distance::fromPixelsY(r.height(), res).mm());
}

}  // namespace

LayoutTools::LayoutTools(DesignerCanvas& designer, const Widgets& widgets, LayoutToolsHost& host, QObject* parent)
    : QObject(parent), designer_(designer), w_(widgets), host_(host), alignRef_(designer.tpl()) {
  // The buttons of both bars are framed in grey under the mouse. One style
  // sheet on each bar serves all its buttons: a sheet per button would cost
  // the program's start a style of its own for each.
  const QString buttonStyle = QStringLiteral(
      "QLabel { background: transparent; border: 1px solid transparent; }"
      "QLabel:hover { border: 1px solid rgb(128, 128, 128); }");
  SetStyleSheetWhenShown(*w_.alignBar, buttonStyle);
  SetStyleSheetWhenShown(*w_.nudgeBar, buttonStyle);
  // Both bars start hidden: their buttons are made when a bar is first shown.
  w_.alignBar->installEventFilter(this);
  w_.nudgeBar->installEventFilter(this);

  w_.undoButton->setToolTip(QStringLiteral("上次位置和尺寸恢复"));
  w_.undoButton->setHandCursor(true);
  w_.undoButton->installEventFilter(this);

  // The special-character strip, hidden until record entry asks for it; its
  // picture is drawn when it is first shown (the program starts sooner).
  specialCharStrip_ = new QLabel(w_.frame);
  specialCharStrip_->setObjectName(QStringLiteral("specialCharStrip"));
  specialCharStrip_->setFixedSize(kSpecialStripWidth, kSpecialStripHeight);
  specialCharStrip_->setMouseTracking(true);
  specialCharStrip_->installEventFilter(this);
  specialCharStrip_->hide();
  specialCharHighlight_ = new QFrame(specialCharStrip_);
  specialCharHighlight_->setObjectName(QStringLiteral("specialCharHighlight"));
  specialCharHighlight_->setFrameShape(QFrame::Box);
  SetStyleSheetWhenShown(*specialCharHighlight_, QStringLiteral("QFrame { border: 1px solid rgb(0, 128, 128); background: transparent; }"));
  specialCharHighlight_->setAttribute(Qt::WA_TransparentForMouseEvents);
  specialCharHighlight_->hide();

  // The rubber band: dotted outline, light grey fill, under the blocks.
  SetStyleSheetWhenShown(*w_.band, QStringLiteral("QFrame { border: 1px dotted palette(window-text); background: rgb(224, 224, 224); }"));

  for (int i = 0; i < kGripCount; ++i) w_.grips->grip(i)->installEventFilter(this);
  w_.canvas->installEventFilter(this);
  w_.canvas->setMouseTracking(true);

  alignSlideTimer_ = new QTimer(this);
  alignSlideTimer_->setObjectName(QStringLiteral("alignSlideTimer"));
  alignSlideTimer_->setInterval(kSlideIntervalMs);
  connect(alignSlideTimer_, &QTimer::timeout, this, &LayoutTools::alignSlideTick);
  nudgeSlideTimer_ = new QTimer(this);
  nudgeSlideTimer_->setObjectName(QStringLiteral("nudgeSlideTimer"));
  nudgeSlideTimer_->setInterval(kSlideIntervalMs);
  connect(nudgeSlideTimer_, &QTimer::timeout, this, &LayoutTools::nudgeSlideTick);
}

LayoutTools::~LayoutTools() = default;

QString LayoutTools::canvasTip() {
  return QStringLiteral("Ctrl+拖动：框选字块；Ctrl+Alt+拖动：画出新字块（窗口管理器不占用Alt+拖动时，"
                        "Alt+拖动亦可）；双击：添加字块；右键：锁定/解锁");
}

void LayoutTools::billOpened() {
  undo_.clear();
  w_.undoButton->hide();
  w_.nudgeBar->hide();
}

void LayoutTools::makeBarButtons(QWidget* bar) {
  if (bar == w_.alignBar && alignButtons_.isEmpty()) {
    // The alignment bar's ten buttons side by side over its picture.
    for (int i = 0; i < kAlignCommandCount; ++i) {
      QLabel* label = MakeButtonLabel(w_.alignBar, QStringLiteral("alignButton(%1)").arg(i), AlignTooltip(i));
      label->installEventFilter(this);
      label->show();
      alignButtons_.append(label);
    }
    placeAlignLabels();
  } else if (bar == w_.nudgeBar && nudgeButtons_.isEmpty()) {
    // The nudge bar's nine buttons over the icons of its picture (twips).
    static const int kNudgeLeftWidth[kNudgeButtonCount][2] = {{60, 375},   {600, 390},  {1020, 360},
                                                              {1395, 360}, {1770, 360}, {2235, 405},
                                                              {2670, 510}, {3240, 405}, {3660, 510}};
    for (int i = 0; i < kNudgeButtonCount; ++i) {
      QLabel* label = MakeButtonLabel(w_.nudgeBar, QStringLiteral("nudgeButton(%1)").arg(i), NudgeTooltip(i));
      label->setGeometry(twipsToPixelsX(kNudgeLeftWidth[i][0]), twipsToPixelsY(30),
                         twipsToPixelsX(kNudgeLeftWidth[i][1]), twipsToPixelsY(375));
      label->installEventFilter(this);
      label->show();
      nudgeButtons_.append(label);
    }
  }
}

// Ten equal buttons over the alignment bar's picture.
void LayoutTools::placeAlignLabels() {
  const QSize size = w_.alignBar->size();
  for (int i = 0; i < alignButtons_.size(); ++i) {
    const int left = size.width() * i / kAlignCommandCount;
    const int right = size.width() * (i + 1) / kAlignCommandCount;
    alignButtons_[i]->setGeometry(left, 0, right - left, size.height());
  }
}

// --- Events ---

bool LayoutTools::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* mouse = dynamic_cast<QMouseEvent*>(event);

  if (watched == w_.canvas) {
    if (!mouse) {
      if (type == QEvent::Leave) host_.showStatusTip(QString());
      return false;
    }
    switch (type) {
      case QEvent::MouseButtonPress: canvasPressed(mouse); break;
      case QEvent::MouseMove: canvasMoved(mouse); break;
      case QEvent::MouseButtonRelease: canvasReleased(mouse); break;
      case QEvent::MouseButtonDblClick: canvasDoubleClicked(); return true;
      default: break;
    }
    return false;
  }

  for (int i = 0; i < kGripCount; ++i) {
    if (watched != w_.grips->grip(i) || !mouse) continue;
    if (type == QEvent::MouseButtonPress) gripPressed(i, mouse);
    else if (type == QEvent::MouseMove) gripMoved(mouse);
    else if (type == QEvent::MouseButtonRelease) gripReleased();
    return false;
  }

  if ((watched == w_.alignBar || watched == w_.nudgeBar) && type == QEvent::Show) {
    makeBarButtons(static_cast<QWidget*>(watched));
    return false;
  }
  if (watched == w_.alignBar && type == QEvent::Resize) {
    placeAlignLabels();
    return false;
  }

  if (type == QEvent::MouseButtonRelease && mouse && mouse->button() == Qt::LeftButton) {
    const int dq = alignButtons_.indexOf(qobject_cast<QLabel*>(watched));
    if (dq >= 0) {
      alignCommand(dq);
      return true;
    }
    const int mv = nudgeButtons_.indexOf(qobject_cast<QLabel*>(watched));
    if (mv >= 0) {
      nudgeCommand(mv);
      return true;
    }
  }
  if (watched == w_.undoButton && type == QEvent::MouseButtonRelease) {
    undoClicked();
    return false;
  }

  if (watched == specialCharStrip_ && mouse) {
    const double x = mouse->position().x();
    if (type == QEvent::MouseMove) {
      const int cell = SpecialCharCellAt(x, specialCharStrip_->width());
      if (cell > 0) {
        specialCharHighlight_->setGeometry(SpecialCharCellFrame(cell, specialCharStrip_->width(), specialCharStrip_->height()).toRect());
        specialCharHighlight_->show();
      }
    } else if (type == QEvent::MouseButtonRelease) {
      pickSpecialChar(x);
    }
    return false;
  }

  if (colourStrip_ && watched == colourStrip_.data() && mouse) {
    if (type == QEvent::MouseButtonPress) {
      pickColour(mouse->position().toPoint());
    } else if (type == QEvent::MouseButtonRelease && colourMarker_) {
      const QPoint p = mouse->position().toPoint();
      colourMarker_->move(p.x() - 5, p.y() - 7);
      colourMarker_->show();
    }
    return false;
  }
  return false;
}

// --- Grips ---

void LayoutTools::gripPressed(int grip, QMouseEvent* e) {
  const int n = designer_.currentBlock();
  BillTemplate& tpl = designer_.tpl();
  // The locked bill is a form to fill in: nothing changes its layout.
  if (designer_.locked() || !tpl.hasBlock(n)) return;
  undo_.take(tpl);
  dragGrip_ = grip;
  dragBlock_ = n;
  dragStart_ = tpl.block(n).rectMm();
  dragPressGlobal_ = e->globalPosition();
}

void LayoutTools::gripMoved(QMouseEvent* e) {
  BillTemplate& tpl = designer_.tpl();
  if (dragGrip_ < 0 || !tpl.hasBlock(dragBlock_)) return;
  const QPointF offset = PixelOffsetToMm(e->globalPosition() - dragPressGlobal_, Resolution::screen());
  tpl.block(dragBlock_).setRectMm(DragGripRect(dragGrip_, dragStart_, offset, designer_.paperMm()));
  designer_.blockMoved(dragBlock_);
  host_.showGrips(true);
}

void LayoutTools::gripReleased() {
  if (dragGrip_ < 0) return;
  const int n = dragBlock_;
  dragGrip_ = -1;
  dragBlock_ = 0;
  BillTemplate& tpl = designer_.tpl();
  offerUndo();
  if (!tpl.hasBlock(n)) return;
  designer_.blockMoved(n);
  // Only a photo block has a stored picture to paint again.
  if (tpl.block(n).isPhoto()) designer_.repaintStoredPhoto(n);
  designer_.markDirty();
}

// --- Undo ---

void LayoutTools::offerUndo() {
  if (!undo_.offer(designer_.tpl())) return;
  w_.undoButton->loadPicture(host_.skinButton(QStringLiteral("recov1.jpg")));
  // Its picture sets its width: placed before, a wider button reached over
  // the nudge bar's first button.
  placeUndoBesideNudgeBar();
  w_.undoButton->show();
  w_.undoButton->raise();
}

void LayoutTools::undoClicked() {
  if (designer_.locked()) return;
  BillTemplate& tpl = designer_.tpl();
  if (!undo_.restore(tpl)) {
    dialogs().message(BlockUndo::nothingToRestoreText(), QString(), Dialogs::Icon::Warning);
    return;
  }
  w_.undoButton->loadPicture(host_.skinButton(QStringLiteral("recov0.jpg")));
  for (int i = 1; i <= tpl.count(); ++i) designer_.blockMoved(i);
  const int current = designer_.currentBlock();
  if (tpl.hasBlock(current)) designer_.focusBlock(current);
}

void LayoutTools::applyRects(const BlockRects& rects) {
  BillTemplate& tpl = designer_.tpl();
  const BlockRects before = RectsOfBlocks(tpl);
  ApplyRectsToBlocks(tpl, rects);
  for (int i = 1; i <= tpl.count() && i <= rects.size(); ++i) {
    if (rects[i - 1] != before[i - 1]) designer_.blockMoved(i);
  }
}

// --- Alignment and nudge bars ---

void LayoutTools::alignCommand(int index) {
  if (designer_.locked() || index < 0 || index >= kAlignCommandCount) return;
  const auto command = AlignCommand(index);
  int ref = 0;
  if (NeedsReferenceBlock(command)) {
    alignRef_.begin();
    if (alignPresenter_) {
      alignPresenter_(alignRef_);
    } else {
      AlignReferenceDialog dialog(alignRef_, w_.window);
      dialog.exec();
    }
    ref = alignRef_.answer();
    if (ref == 0) return;
  }
  BillTemplate& tpl = designer_.tpl();
  undo_.take(tpl);
  const AlignOutcome out =
      AlignBlocks(command, RectsOfBlocks(tpl), designer_.selectedBlocks(), ref, Resolution::screen(), designer_.paperMm());
  if (out.tooFewToSpread) dialogs().message(SpreadRefusalText(), QString(), Dialogs::Icon::Warning);
  applyRects(out.rects);
  offerUndo();
  designer_.markDirty();
}

void LayoutTools::nudgeCommand(int index) {
  // Button 0 has no command of its own: it changes nothing and offers nothing.
  if (designer_.locked() || index < 1 || index >= kNudgeButtonCount) return;
  BillTemplate& tpl = designer_.tpl();
  undo_.take(tpl);
  applyRects(NudgeBlocks(NudgeCommand(index), RectsOfBlocks(tpl), designer_.selectedBlocks(), designer_.paperMm()));
  const int current = designer_.currentBlock();
  if (!designer_.locked() && current > 0) host_.showGrips(true);
  offerUndo();
  designer_.markDirty();
}

// --- Canvas mouse ---

void LayoutTools::canvasPressed(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    host_.dispatchToolbarCommand(2);
    return;
  }
  const QPoint p(roundHalfEven(e->position().x()), roundHalfEven(e->position().y()));
  if (designer_.locked()) {
    panStartGlobal_ = e->globalPosition();
    panStartPos_ = w_.canvas->pos();
    panning_ = true;
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  down_ = p;
  if (CtrlAlone(e)) {
    w_.band->move(p);
    ctrlSelecting_ = true;
  } else if (DrawKeys(e)) {
    drawing_ = true;
    designer_.selectOnly(designer_.currentBlock());
    w_.band->move(p);
  }
}

void LayoutTools::canvasMoved(QMouseEvent* e) {
  if (designer_.locked()) {
    w_.canvas->setCursor(Qt::SizeAllCursor);
    if (panning_) {
      const QPointF d = e->globalPosition() - panStartGlobal_;
      w_.canvas->move(panStartPos_ + QPoint(roundHalfEven(d.x()), roundHalfEven(d.y())));
    }
    return;
  }
  w_.canvas->setCursor(Qt::CrossCursor);
  if (!(e->buttons() & Qt::LeftButton)) host_.showStatusTip(canvasTip());
  if ((CtrlAlone(e) && ctrlSelecting_) || (DrawKeys(e) && drawing_)) {
    const QPoint p(roundHalfEven(e->position().x()), roundHalfEven(e->position().y()));
    w_.band->setGeometry(BandBetween(down_, p));
    w_.band->show();
    w_.band->lower();
  }
}

void LayoutTools::canvasReleased(QMouseEvent* e) {
  if (designer_.locked()) {
    panning_ = false;
    return;
  }
  if (CtrlAlone(e)) {
    rectangleSelection();
  } else if (DrawKeys(e) && drawing_) {
    drawBlock();
  }
}

void LayoutTools::canvasDoubleClicked() {
  if (designer_.locked()) {
    w_.canvas->move(kCanvasHomeX, kCanvasHomeY);
    return;
  }
  BillTemplate& tpl = designer_.tpl();
  const int before = tpl.count();
  host_.dispatchToolbarCommand(3);
  const int n = designer_.currentBlock();
  // Only a block that the command really added is moved to the pointer.
  if (tpl.count() <= before || !tpl.hasBlock(n)) return;
  const Resolution res = Resolution::screen();
  TemplateBlock& b = tpl.block(n);
  QRectF r = b.rectMm();
  r.moveTopLeft(QPointF(Distance::fromPixelsX(down_.x(), res).mm(), Distance::fromPixelsY(down_.y(), res).mm()));
  b.setRectMm(KeepCornerOnPaper(r, designer_.paperMm()));
  designer_.blockMoved(n);
  host_.showGrips(true);
}

QRect LayoutTools::bandRect() const { return w_.band->geometry(); }

void LayoutTools::rectangleSelection() {
  BillTemplate& tpl = designer_.tpl();
  const QVector<int> caught = BlocksCaughtByBand(RectsOfBlocks(tpl), bandRect(), Resolution::screen());
  for (int i = 1; i <= tpl.count(); ++i) designer_.setBandSelected(i, caught.contains(i));
  alignRef_.setSelection(caught);
  ctrlSelecting_ = false;
  w_.band->hide();
  alignSlideStep_ = 0;

  const int k = int(caught.size());
  if (k < 2) {
    alignSlideTimer_->stop();
    parkAlignBar();
    w_.alignBar->hide();
    if (k == 1) {
      w_.nudgeBar->loadPicture(host_.skinButton(QStringLiteral("posmove.jpg")));
      // A bar still parked above the frame comes down into view.
      slideInNudgeBar();
      offerUndo();
    } else {
      nudgeSlideStep_ = 0;
      nudgeSlideTimer_->stop();
      w_.undoButton->hide();
      w_.nudgeBar->hide();
    }
  } else {
    alignSlideTimer_->start();
    w_.alignBar->show();
    w_.alignBar->raise();
    w_.nudgeBar->loadPicture(host_.skinButton(QStringLiteral("posmove.jpg")));
    w_.nudgeBar->show();
    w_.nudgeBar->raise();
    offerUndo();
  }
  host_.showGrips(false);
  specialCharStrip_->hide();
}

void LayoutTools::drawBlock() {
  drawing_ = false;
  const QRect band = bandRect();
  w_.band->hide();
  BillTemplate& tpl = designer_.tpl();
  const int before = tpl.count();
  host_.dispatchToolbarCommand(3);
  const int n = designer_.currentBlock();
  if (tpl.count() <= before || !tpl.hasBlock(n)) return;
  // The press point is the top-left corner, whichever way the band was drawn.
  const QRectF r = CanvasPixelsToMm(QRect(down_, band.size()), Resolution::screen());
  tpl.block(n).setRectMm(KeepCornerOnPaper(r, designer_.paperMm()));
  designer_.blockMoved(n);
  // The grips were put around the block where it was made; they belong
  // around the block as drawn.
  host_.showGrips(true);
}

// --- Slide-in bars ---

void LayoutTools::parkAlignBar() {
  w_.alignBar->move(std::max(0, w_.frame->width() - w_.alignBar->width() - 10), -w_.alignBar->height());
}

int LayoutTools::nudgeBarLeft() const {
  return std::max(0, w_.alignBar->x() - w_.nudgeBar->width() - 2);
}

void LayoutTools::placeUndoBesideNudgeBar() {
  const QRect bar = w_.nudgeBar->geometry();
  const int left = bar.x() - w_.undoButton->width() - 4;
  // In a frame too narrow for the three side by side (the window at its
  // smallest) the button goes under the nudge bar's first button.
  if (left >= 0) w_.undoButton->move(left, bar.y());
  else w_.undoButton->move(bar.x(), bar.bottom() + 3);
}

void LayoutTools::frameResized() {
  const int top = w_.nudgeBar->isHidden() ? -w_.alignBar->height() : w_.nudgeBar->y();
  parkAlignBar();
  w_.alignBar->hide();
  w_.nudgeBar->move(nudgeBarLeft(), top);
  placeUndoBesideNudgeBar();
}

void LayoutTools::blockFocused(bool locked) {
  showSpecialCharStrip(locked);
  if (!locked) slideInNudgeBar();
  else lockedLayout();
}

void LayoutTools::lockedLayout() {
  dragGrip_ = -1;
  dragBlock_ = 0;
  drawing_ = false;
  ctrlSelecting_ = false;
  alignSlideTimer_->stop();
  nudgeSlideTimer_->stop();
  w_.band->hide();
  w_.alignBar->hide();
  w_.nudgeBar->hide();
  w_.undoButton->hide();
  designer_.selectOnly(0);
  host_.showGrips(false);
}

void LayoutTools::slideInNudgeBar() {
  // Its left follows the frame's width as it is now; the slide moves it
  // down only.
  parkAlignBar();
  w_.nudgeBar->move(nudgeBarLeft(), w_.nudgeBar->y());
  placeUndoBesideNudgeBar();
  w_.nudgeBar->show();
  w_.nudgeBar->raise();
  nudgeSlideTimer_->start();
}

void LayoutTools::alignSlideTick() {
  const SlideTick tick = NextSlideTick(w_.alignBar->y(), alignSlideStep_);
  if (tick.stop) alignSlideTimer_->stop();
  alignSlideStep_ = tick.step;
  w_.alignBar->move(w_.alignBar->x(), tick.top);
  w_.nudgeBar->move(nudgeBarLeft(), tick.top);
  placeUndoBesideNudgeBar();
}

void LayoutTools::nudgeSlideTick() {
  const SlideTick tick = NextSlideTick(w_.nudgeBar->y(), nudgeSlideStep_);
  if (tick.stop) nudgeSlideTimer_->stop();
  nudgeSlideStep_ = tick.step;
  w_.nudgeBar->move(w_.nudgeBar->x(), tick.top);
  // The undo button comes down beside it: left behind, it stayed above the
  // frame's edge.
  placeUndoBesideNudgeBar();
}

// --- Special characters and colours ---

void LayoutTools::showSpecialCharStrip(bool visible) {
  if (visible) {
    if (specialCharStrip_->pixmap().isNull()) specialCharStrip_->setPixmap(SpecialCharStripPicture());
    specialCharStrip_->move(w_.frame->width() - specialCharStrip_->width() - 5, 10);
    specialCharStrip_->show();
    specialCharStrip_->raise();
  } else {
    specialCharStrip_->hide();
  }
}

void LayoutTools::pickSpecialChar(double x) {
  const int cell = SpecialCharCellAt(x, specialCharStrip_->width());
  if (cell == 0) return;
  const int n = designer_.currentBlock();
  if (designer_.tpl().hasBlock(n)) {
    designer_.insertAtCaret(n, SpecialCharacter(cell));
    designer_.focusBlock(n);
  }
  specialCharStrip_->hide();
}

QLabel* LayoutTools::createColourStrip(QWidget* parent, QLabel* readout) {
  colourStrip_ = new QLabel(parent);
  colourStrip_->setObjectName(QStringLiteral("colourStrip"));
  colourStrip_->setPixmap(QPixmap::fromImage(ColourStripPicture()));
  colourStrip_->setFixedSize(kColourStripWidth, kColourStripHeight);
  colourStrip_->setCursor(Qt::CrossCursor);
  colourStrip_->setToolTip(QStringLiteral("点击可设置字色，默认为黑色"));
  colourStrip_->installEventFilter(this);
  colourMarker_ = new QFrame(colourStrip_);
  colourMarker_->setObjectName(QStringLiteral("colourMarker"));
  colourMarker_->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted black; border-radius: 5px; background: transparent; }"));
  colourMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  colourMarker_->resize(10, 17);
  colourMarker_->hide();
  colourReadout_ = readout;
  if (colourReadout_) colourReadout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return colourStrip_;
}

void LayoutTools::pickColour(const QPoint& p) {
  static const QImage strip = ColourStripPicture();
  const quint32 number = ColourNumberAt(strip, p);
  if (colourReadout_) {
    colourReadout_->setText(QString::number(number));
    colourReadout_->setStyleSheet(QStringLiteral("color: %1;").arg(ColorFromRgbNumber(number).name()));
  }
  BillTemplate& tpl = designer_.tpl();
  const int n = designer_.currentBlock();
  if (designer_.locked() || !tpl.hasBlock(n)) return;
  tpl.block(n).textColor = number;
  designer_.blockRedrawn(n);
  designer_.markDirty();
}

}  // namespace mh
