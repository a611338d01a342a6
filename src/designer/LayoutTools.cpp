// The designer's mouse and bar tools on the main window's canvas: grips, undo, the canvas mouse, the
// alignment and nudge bars, the special-character and colour strips, and the slide-in of the bars.
#include "LayoutTools.h"
#include "CanvasControls.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "AlignTools.h"
#include "DesignerCanvas.h"
#include "Grips.h"
#include "SpecialCharacters.h"
#include "platform/PictureBox.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

namespace {

constexpr int kSlideIntervalMs = 100;

}  // namespace

LayoutTools::LayoutTools(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host, QObject* parent)
    : QObject(parent), designer_(designer), w_(controls), host_(host), alignRef_(designer.tpl()) {
  // The buttons of both bars are framed in grey under the mouse. One style
  // sheet on each bar serves all its buttons: a sheet per button would cost
  // the program's start a style of its own for each.
  const QString buttonStyle = QStringLiteral(
      "QLabel { background: transparent; border: 1px solid transparent; }"
      "QLabel:hover { border: 1px solid rgb(128, 128, 128); }");
  SetStyleSheetWhenShown(w_.alignBar(), buttonStyle);
  SetStyleSheetWhenShown(w_.nudgeBar(), buttonStyle);
  // Both bars start hidden: their buttons are made when a bar is first shown.
  w_.alignBar().installEventFilter(this);
  w_.nudgeBar().installEventFilter(this);

  w_.undoButton().setToolTip(QStringLiteral("上次位置和尺寸恢复"));
  w_.undoButton().setHandCursor(true);
  w_.undoButton().installEventFilter(this);

  // The special-character strip, hidden until record entry asks for it; its
  // picture is drawn when it is first shown (the program starts sooner).
  specialCharStrip_ = new QLabel(&w_.frame());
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
  SetStyleSheetWhenShown(w_.band(), QStringLiteral("QFrame { border: 1px dotted palette(window-text); background: rgb(224, 224, 224); }"));

  for (const Grip grip : kGrips) w_.grips().grip(grip)->installEventFilter(this);
  w_.canvas().installEventFilter(this);
  w_.canvas().setMouseTracking(true);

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

void LayoutTools::billOpened() {
  undo_.clear();
  w_.undoButton().hide();
  w_.nudgeBar().hide();
}

// --- Events ---

bool LayoutTools::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* mouse = dynamic_cast<QMouseEvent*>(event);

  if (watched == &w_.canvas()) {
    if (!mouse) return false;
    switch (type) {
      case QEvent::MouseButtonPress: canvasPressed(mouse); break;
      case QEvent::MouseMove: canvasMoved(mouse); break;
      case QEvent::MouseButtonRelease: canvasReleased(mouse); break;
      case QEvent::MouseButtonDblClick: canvasDoubleClicked(); return true;
      default: break;
    }
    return false;
  }

  for (const Grip grip : kGrips) {
    if (watched != w_.grips().grip(grip) || !mouse) continue;
    if (type == QEvent::MouseButtonPress) gripPressed(grip, mouse);
    else if (type == QEvent::MouseMove) gripMoved(mouse);
    else if (type == QEvent::MouseButtonRelease) gripReleased();
    return false;
  }

  if ((watched == &w_.alignBar() || watched == &w_.nudgeBar()) && type == QEvent::Show) {
    makeBarButtons(static_cast<QWidget*>(watched));
    return false;
  }
  if (watched == &w_.alignBar() && type == QEvent::Resize) {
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
  if (watched == &w_.undoButton() && type == QEvent::MouseButtonRelease) {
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

// --- The designer's calls ---

void LayoutTools::blockFocused(bool locked) {
  showSpecialCharStrip(locked);
  if (!locked) slideInNudgeBar();
  else lockedLayout();
}

void LayoutTools::lockedLayout() {
  dragGrip_.reset();
  dragBlock_ = 0;
  drawing_ = false;
  ctrlSelecting_ = false;
  alignSlideTimer_->stop();
  nudgeSlideTimer_->stop();
  w_.band().hide();
  w_.alignBar().hide();
  w_.nudgeBar().hide();
  w_.undoButton().hide();
  designer_.selectOnly(0);
  host_.showGrips(false);
}

}  // namespace mh
