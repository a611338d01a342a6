#include "designer/AttributePanel.h"
#include "ToolbarDispatcher.h"

#include <QComboBox>
#include <QFile>
#include <QTreeWidget>

#include "Administration.h"
#include "HelpDialog.h"
#include "PopupMenus.h"
#include "InsertionMode.h"
#include "PrintCommands.h"
#include "RecordCommands.h"
#include "SkinButton.h"
#include "ToolbarHost.h"
#include "ToolbarOrder.h"
#include "billmodel/OpenBill.h"
#include "billtypes/CategoryWizardStep.h"
#include "common/BillCode.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"

namespace mh {

namespace {

void warn(const QString& text) { dialogs().warn(text); }

}  // namespace

QString ToolbarDispatcher::toolTipFor(ToolbarCommand command, bool locked) {
  switch (command) {
    case ToolbarCommand::BillTypeWizard: return QStringLiteral("票据种类的管理");
    case ToolbarCommand::Lock:
      return locked ? QStringLiteral("当前为锁定状态，点击可调整当前票据的各打印位")
                    : QStringLiteral("当前为解锁状态，点击锁定");
    case ToolbarCommand::New:
      return locked ? QStringLiteral("增加一条新明细") : QStringLiteral("增加一个新打印位(字块)");
    case ToolbarCommand::InsertionMode: return QStringLiteral("设置字块增加方式...");
    case ToolbarCommand::Save: return QStringLiteral("保存");
    case ToolbarCommand::SaveOptions: return QStringLiteral("更多选项...");
    case ToolbarCommand::Calibration: return QStringLiteral("打印机校准向导(仅需一次)");
    case ToolbarCommand::Print: return QStringLiteral("打印预览与打印");
    case ToolbarCommand::Tools: return QStringLiteral("工具组");
    case ToolbarCommand::Help: return QStringLiteral("帮助与版本说明");
  }
  return QString();
}

void ToolbarDispatcher::updateToolTips() {
  for (const ToolbarCommand command : kToolbarOrder)
    window_.toolbarButton(command).setToolTip(toolTipFor(command, window_.openBill().locked));
}

void ToolbarDispatcher::dispatch(ToolbarCommand command) {
  try {
    switch (command) {
      case ToolbarCommand::BillTypeWizard: runBillTypeWizard(); break;
      case ToolbarCommand::Lock: toggleLock(); break;
      case ToolbarCommand::New: newItem(); break;
      case ToolbarCommand::InsertionMode: popInsertionModeMenu(); break;
      case ToolbarCommand::Save: save(); break;
      case ToolbarCommand::SaveOptions: showSaveOptions(); break;
      case ToolbarCommand::Calibration: showCalibrationWizard(); break;
      case ToolbarCommand::Print:
        // A refused gate leaves the tooltips as they are.
        if (!passGate(ProtectedAction::BillPreview)) return;
        print();
        break;
      case ToolbarCommand::Tools: showTools(); break;
      case ToolbarCommand::Help: showHelp(); break;
    }
  } catch (const std::exception& e) {
    dialogs().error(QStringLiteral("出错了：") + QString::fromLocal8Bit(e.what()));
  }
  updateToolTips();
}

void ToolbarDispatcher::showSaveOptions() { window_.popupMenus().popupSaveOptions(); }

void ToolbarDispatcher::showCalibrationWizard() {
  if (PrintCommands* printing = window_.printCommands()) printing->showCalibrationWizard();
}

void ToolbarDispatcher::print() {
  // The print dialog chooses the copies; the outcome is shown by printing.
  if (PrintCommands* printing = window_.printCommands()) printing->printShownRecord();
}

void ToolbarDispatcher::showTools() { window_.administration().showTools(); }

void ToolbarDispatcher::showHelp() { window_.helpDialog().showHelp(); }

bool ToolbarDispatcher::passGate(ProtectedAction action) { return window_.checkPermission(action); }

void ToolbarDispatcher::runBillTypeWizard() {
  if (!passGate(ProtectedAction::BillSetupWizard)) return;
  billtypes::ShowBillTypeWizard(window_.wizardServices());
}

void ToolbarDispatcher::toggleLock() {
  if (window_.openBill().code().isEmpty()) {
    warn(QStringLiteral("在左侧点选一种票据后，才可以对其解锁或者锁定！"));
    return;
  }
  if (window_.openBill().locked) {
    unlock();
  } else {
    if (window_.designer().blocksDirty()) {
      const bool yes = dialogs().askYesNo(QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？"));
      if (!yes) return;
      // Locked whatever the save did: a refused or failed save has said so,
      // and the blocks stay marked unsaved for the next save or the exit.
      dispatch(ToolbarCommand::Save);
    }
    lock();
  }
  window_.layoutToolbar();
  if (window_.blockCount() > 0) window_.focusBlock(1);
}

void ToolbarDispatcher::unlock() {
  // Unlocked before any block gets the focus: its focus handling then shows
  // the grips and the nudge bar of the design state.
  window_.openBill().locked = false;
  window_.placeCanvasFrame(false);
  window_.toolbarButton(ToolbarCommand::Lock).loadPicture(SkinButton(QStringLiteral("rt02-0.jpg")));
  AttributePanel& panel = window_.attributePanel();
  const int chosen = panel.blockNumberCombo->currentIndex();
  if (chosen >= 0) window_.focusBlock(chosen + 1);
  QTreeWidget* tree = &window_.billTypeTree();
  panel.show();
  tree->resize(tree->width(), std::max(0, tree->height() - panel.height()));
  panel.move(tree->x(), tree->y() + tree->height());
  window_.billCanvas().setToolTip(QStringLiteral("双击在此位置新建一个字块"));
  window_.toolbarButton(ToolbarCommand::New).loadPicture(SkinButton(QStringLiteral("rt03.jpg")));
  window_.toolbarButton(ToolbarCommand::Save).loadPicture(SkinButton(QStringLiteral("rt05.jpg")));
}

void ToolbarDispatcher::lock() {
  // Locked from the first step on: hiding the attribute panel hands the
  // focus to a block, whose focus handling must already see a locked bill.
  window_.openBill().locked = true;
  window_.toolbarButton(ToolbarCommand::Lock).loadPicture(SkinButton(QStringLiteral("rt02-1.jpg")));
  if (window_.attributePanelShown()) {
    AttributePanel& panel = window_.attributePanel();
    panel.hide();
    QTreeWidget* tree = &window_.billTypeTree();
    tree->resize(tree->width(), tree->height() + panel.height());
  }
  window_.billCanvas().setToolTip(QStringLiteral("双击将票据移动到初始位置"));
  window_.toolbarButton(ToolbarCommand::New).loadPicture(SkinButton(QStringLiteral("rt03-1.jpg")));
  window_.toolbarButton(ToolbarCommand::Save).loadPicture(SkinButton(QStringLiteral("rt05-1.jpg")));
  if (QFile::exists(RecordDatabasePath(window_.openBill().code()))) window_.placeCanvasFrame(true);
  // Grips, bars, undo and selection borders go, and a drag under way ends.
  window_.layoutTools().lockedLayout();
}

void ToolbarDispatcher::newItem() {
  if (window_.openBill().locked) {
    if (window_.newRecordPending()) {
      warn(QStringLiteral("上次新增明细还没有保存，现在不需要再新增！"));
      return;
    }
    if (window_.blockCount() == 0) {
      // Nothing to enter a record into: refuse before marking a record as
      // pending, so the button and the flag stay as they were.
      dialogs().message(QStringLiteral("在左侧点选一种票据后再增加明细！"));
      return;
    }
    RecordCommands* records = window_.recordCommands();
    // No record was started without record entry, so none may be left pending.
    if (!records) return;
    // Record entry marks the record pending once it has really prepared one;
    // a refused preparation leaves the flag and the button as they were.
    records->prepareNewRecord(StoredInsertionMode(true));
    if (!window_.newRecordPending()) return;
  } else {
    // Further blocks come from the canvas (a double click or a drawn
    // rectangle) until choosing a bill type, a grid row or a record save
    // enables the button again.
    window_.designer().addBlock(BlockInsertionFromNumber(StoredInsertionMode(false)));
  }
  window_.toolbarButton(ToolbarCommand::New).setEnabled(false);
}

void ToolbarDispatcher::saveForExit(bool showRecordReport) {
  try {
    save(showRecordReport);
  } catch (const std::exception& e) {
    dialogs().error(QStringLiteral("出错了：") + QString::fromLocal8Bit(e.what()));
  }
  updateToolTips();
}

void ToolbarDispatcher::popInsertionModeMenu() {
  window_.popupMenus().popupInsertionModes(window_.openBill().locked, StoredInsertionMode(window_.openBill().locked));
}

void ToolbarDispatcher::save(bool showRecordReport) {
  if (window_.openBill().code().isEmpty()) {
    warn(QStringLiteral("请先选择一种票据，改变其中的打印要素后，才需要保存！"));
    return;
  }
  RecordCommands* records = window_.recordCommands();
  if (!window_.popupMenus().saveWithoutConversion() && records && !records->recalcAutoBlocks().isEmpty()) return;
  if (window_.openBill().locked) {
    if (records) records->saveRecord(showRecordReport);
  } else {
    window_.designer().saveTemplate();
  }
}

}  // namespace mh
