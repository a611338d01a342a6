// The designer: a block gets the focus or is chosen; its colours, the grips
// and the status bar follow it.
#include "DesignerController.h"

#include "AttributePanel.h"
#include "BlockView.h"
#include "billmodel/OpenBill.h"
#include "platform/PictureBox.h"
#include "billmodel/AutoModeCode.h"

namespace mh {

namespace {

const QColor kFocusedColour(254, 254, 254);

// The back colour that tells a block's auto mode.
QColor modeColour(AutoMode mode) {
  if (mode == AutoMode::None) return QColor(220, 220, 220);
  if (mode <= AutoMode::CapitalsToDigits) return QColor(10 * int(mode), 220, 220);
  if (mode >= AutoMode::BlockReference && mode <= AutoMode::PageNumber)
    return QColor(220, 10 * (int(mode) - int(AutoMode::BlockReference) + 1), 220);
  if (mode == AutoMode::Photo) return QColor(220, 60, 100);
  // Signature blocks (and any other mode) get a colour of their own.
  return QColor(220, 200, 120);
}

// Record entry passes over a block whose code computes it from elsewhere.
bool passedOverInEntry(const AutoModeCode& code, int n) {
  if (!code.text().contains(u'/') || code.mode() == AutoMode::None) return false;
  return code.leadingBlockNumber() != n;
}

}  // namespace

void DesignerController::recolour(int focused) {
  for (int j = 1; j <= canvas_.count(); ++j) {
    BlockView* v = canvas_.blockView(j);
    v->setBackColor(j == focused ? kFocusedColour : modeColour(bill_.tpl.block(j).mode()));
  }
}

void DesignerController::blockGotFocus(int n) {
  if (!bill_.tpl.hasBlock(n) || !canvas_.blockView(n)) return;
  currentBlock_ = n;
  BlockView* v = canvas_.blockView(n);
  if (bill_.locked && passedOverInEntry(bill_.tpl.block(n).autoMode, n)) {
    v->setPassOverMark(true);
    if (BlockView* next = canvas_.blockView(n + 1)) {
      if (!next->isHidden()) focusBlock(n + 1);
      return;
    }
  }
  recolour(n);
  canvas_.selectOnly(0);
  if (view_.alignBar && view_.frame) {
    view_.alignBar->move(view_.frame->width() - view_.alignBar->width() - 10, -view_.alignBar->height());
    view_.alignBar->hide();
  }
  // The undo button is placed beside the nudge bar by the bar tools, which
  // slide the bar in and know where it fits in the frame.
  fillPanel(n);
  if (!bill_.locked) {
    host_.showGrips(true);
    if (view_.nudgeBar) view_.nudgeBar->show();
    v->setSelected(true);
  } else {
    host_.showGrips(false);
  }
  writeBlockPanels(n);
  host_.blockFocused(bill_.locked);
}

void DesignerController::focusBlock(int n) {
  BlockView* v = canvas_.blockView(n);
  if (!v) return;
  // No focus event comes when the block has the focus already (the block
  // being typed into when the window is unlocked) or when the window is not
  // active: the handling then runs here, so the state it shows is the new one.
  const bool hadFocus = v->hasFocus();
  v->setFocus();
  if (hadFocus || !v->hasFocus()) blockGotFocus(n);
}

void DesignerController::writeBlockPanels(int n) {
  const TemplateBlock& b = bill_.tpl.block(n);
  QString current = QStringLiteral("当前:") + bill_.tpl.code + QLatin1Char('.') + QString::number(n);
  if (!b.mnemonic.isEmpty()) current += QLatin1Char('(') + b.mnemonic + QLatin1Char(')');
  host_.setPanelText(StatusPanel::Current, current + QStringLiteral("，共") + QString::number(bill_.tpl.count()));
  auto one = [](Distance d) { return QString::number(double(float(d.mm())), 'f', 1); };
  host_.setPanelText(StatusPanel::Position, QStringLiteral("四围:") + one(b.left) + QStringLiteral("、") + one(b.top) +
                            QStringLiteral("、") + one(b.width) + QStringLiteral("、") + one(b.height));
  host_.setPanelText(StatusPanel::Mode, QStringLiteral("自动方式") + b.autoMode.text());
  host_.setPanelText(StatusPanel::Hint, bill_.locked ? QStringLiteral("Ctrl+回车输入多行文字") : QStringLiteral("票据右键显/隐【属性】"));
}

void DesignerController::chooseBlock(int n) {
  if (!bill_.tpl.hasBlock(n)) return;
  currentBlock_ = n;
  // The panel shows the block every further edit changes.
  fillPanel(n);
  if (!bill_.locked) {
    canvas_.selectOnly(n);
    host_.showGrips(true);
  }
  writeBlockPanels(n);
}

void DesignerController::blockChanged(int n) {
  if (!bill_.tpl.hasBlock(n)) return;
  canvas_.placeBlock(n);
  if (n == currentBlock_) {
    fillPanel(n);
    writeBlockPanels(n);
  }
  markDirty();
}

}  // namespace mh
