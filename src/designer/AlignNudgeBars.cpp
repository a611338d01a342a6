// The alignment and nudge bars' buttons, made when a bar first shows, and
// the alignment and nudge commands they run on the selected blocks.
#include "AlignNudgeBars.h"

#include <QLabel>
#include <QMouseEvent>

#include "AlignReferenceDialog.h"
#include "AlignTools.h"
#include "CanvasControls.h"
#include "DesignerCanvas.h"
#include "LayoutToolsHost.h"
#include "LayoutUndo.h"
#include "Nudge.h"
#include "billmodel/BillTemplate.h"
#include "common/Units.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/StyleSheetWhenShown.h"

namespace mh {

namespace {

QLabel* MakeButtonLabel(QWidget* parent, const QString& name, const QString& tip) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setToolTip(tip);
  label->setFrameShape(QFrame::Box);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

AlignNudgeBars::AlignNudgeBars(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host,
                               LayoutUndo& undo)
    : designer_(designer), w_(controls), host_(host), undo_(undo), alignRef_(designer.tpl()) {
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
}

bool AlignNudgeBars::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((watched == &w_.alignBar() || watched == &w_.nudgeBar()) && type == QEvent::Show) {
    makeBarButtons(static_cast<QWidget*>(watched));
    return false;
  }
  if (watched == &w_.alignBar() && type == QEvent::Resize) {
    placeAlignLabels();
    return false;
  }
  auto* mouse = dynamic_cast<QMouseEvent*>(event);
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
  return false;
}

void AlignNudgeBars::makeBarButtons(QWidget* bar) {
  if (bar == &w_.alignBar() && alignButtons_.isEmpty()) {
    // The alignment bar's ten buttons side by side over its picture.
    for (int i = 0; i < kAlignCommandCount; ++i) {
      QLabel* label = MakeButtonLabel(&w_.alignBar(), QStringLiteral("alignButton(%1)").arg(i), AlignTooltip(i));
      label->installEventFilter(this);
      label->show();
      alignButtons_.append(label);
    }
    placeAlignLabels();
  } else if (bar == &w_.nudgeBar() && nudgeButtons_.isEmpty()) {
    // The nudge bar's nine buttons over the icons of its picture (twips).
    static const int kNudgeLeftWidth[kNudgeButtonCount][2] = {{60, 375},   {600, 390},  {1020, 360},
                                                              {1395, 360}, {1770, 360}, {2235, 405},
                                                              {2670, 510}, {3240, 405}, {3660, 510}};
    for (int i = 0; i < kNudgeButtonCount; ++i) {
      QLabel* label = MakeButtonLabel(&w_.nudgeBar(), QStringLiteral("nudgeButton(%1)").arg(i), NudgeTooltip(i));
      label->setGeometry(twipsToPixelsX(kNudgeLeftWidth[i][0]), twipsToPixelsY(30),
                         twipsToPixelsX(kNudgeLeftWidth[i][1]), twipsToPixelsY(375));
      label->installEventFilter(this);
      label->show();
      nudgeButtons_.append(label);
    }
  }
}

// Ten equal buttons over the alignment bar's picture.
void AlignNudgeBars::placeAlignLabels() {
  const QSize size = w_.alignBar().size();
  for (int i = 0; i < alignButtons_.size(); ++i) {
    const int left = size.width() * i / kAlignCommandCount;
    const int right = size.width() * (i + 1) / kAlignCommandCount;
    alignButtons_[i]->setGeometry(left, 0, right - left, size.height());
  }
}

void AlignNudgeBars::applyRects(const BlockRects& rects) {
  BillTemplate& tpl = designer_.tpl();
  const BlockRects before = RectsOfBlocks(tpl);
  ApplyRectsToBlocks(tpl, rects);
  // rects holds block 1 at index 0.
  for (BlockNumber n(1); tpl.hasBlock(n) && n.index() < rects.size(); ++n) {
    if (rects[n.index()] != before[n.index()]) designer_.blockMoved(n.stored());
  }
}

void AlignNudgeBars::alignCommand(int index) {
  if (designer_.locked() || index < 0 || index >= kAlignCommandCount) return;
  const auto command = AlignCommand(index);
  int ref = 0;
  if (NeedsReferenceBlock(command)) {
    alignRef_.begin();
    if (alignPresenter_) {
      alignPresenter_->present(alignRef_);
    } else {
      AlignReferenceDialog dialog(alignRef_, &w_.window());
      dialog.exec();
    }
    ref = alignRef_.answer();
    if (ref == 0) return;
  }
  BillTemplate& tpl = designer_.tpl();
  undo_.take();
  const AlignOutcome out =
      AlignBlocks(command, RectsOfBlocks(tpl), designer_.selectedBlocks(), ref, Resolution::screen(), designer_.paperMm());
  if (out.tooFewToSpread) dialogs().message(SpreadRefusalText(), QString(), Dialogs::Icon::Warning);
  applyRects(out.rects);
  undo_.offer();
  designer_.markDirty();
}

void AlignNudgeBars::nudgeCommand(int index) {
  // Button 0 has no command of its own: it changes nothing and offers nothing.
  if (designer_.locked() || index < 1 || index >= kNudgeButtonCount) return;
  BillTemplate& tpl = designer_.tpl();
  undo_.take();
  applyRects(NudgeBlocks(NudgeCommand(index), RectsOfBlocks(tpl), designer_.selectedBlocks(), designer_.paperMm()));
  const int current = designer_.currentBlock();
  if (!designer_.locked() && current > 0) host_.showGrips(true);
  undo_.offer();
  designer_.markDirty();
}

}  // namespace mh
