/*
 * Wires the record toolbar's picture buttons, at most twelve, to their actions. Each button gets a
 * tooltip from a fixed table and calls run with its index when a mouse button is released over it.
 * run moves the grid selection through RecordEntry and hands the new-record button to the main
 * window's toolbar command 3. The batch-print and saved-report buttons call the window's hooks
 * when those are set. Every other index, and an unset hook, is reported through TellUnconnected.
 */
#include "RecordToolbar.h"

#include "FrmMain.h"
#include "RecordEntry.h"
#include <QMouseEvent>

#include "platform/PictureBox.h"

namespace mh {

namespace {

const char* const kToolTips[12] = {"第一条明细记录", "上一条明细记录", "下一条明细记录",
                                   "最后一条明细记录", "新增明细记录", "删除重复记录！",
                                   "删除当前明细记录", "转换当前明细记录为Excel文件...", "从EXCEL文件引入明细记录...",
                                   "批量打印...", "设置查询条件", "报表向导"};

}  // namespace

RecordToolbar::RecordToolbar(FrmMain& main, RecordEntry& entry) : QObject(&entry), main_(main), entry_(entry) {
  // Stops at whichever is smaller, PicF's size or twelve, so a shorter button list is not overrun.
  for (int i = 0; i < main_.PicF.size() && i < 12; ++i) {
    PictureBox* button = main_.PicF[i];
    button->setToolTip(toolTipFor(i));
    // The buttons act on the release of any mouse button, like the main toolbar.
    connect(button, &PictureBox::mouseReleased, this, [this, i] { run(i); });
  }
}

QString RecordToolbar::toolTipFor(int index) {
  return index >= 0 && index < 12 ? QString::fromUtf8(kToolTips[index]) : QString();
}

void RecordToolbar::run(int index) {
  const int rows = entry_.gridModel().recordCount();
  const int current = main_.state().mCurrentGridRow;
  switch (index) {
    case 0: entry_.selectGridRow(1); break;
    // qMax and qMin clamp the step at the grid's ends: from row 1 "previous" stays on 1, and from
    // the last row "next" stays there.
    case 1: entry_.selectGridRow(qMax(1, current - 1)); break;
    case 2: entry_.selectGridRow(qMin(rows, current + 1)); break;
    case 3: entry_.selectGridRow(rows); break;
    case 4: main_.DispatchToolbarCommand(3); break;
    case 9:
      if (main_.hooks().batchPrint) main_.hooks().batchPrint();
      else TellUnconnected("batchPrint");
      break;
    case 11:
      if (main_.hooks().showSavedReports) main_.hooks().showSavedReports();
      else TellUnconnected("showSavedReports");
      break;
    default: TellUnconnected("recordToolbar"); break;
  }
}

}  // namespace mh
