#include "designer/AttributePanel.h"
#include "ToolbarDispatcher.h"

#include <QComboBox>
#include <QFile>
#include <QTreeWidget>

#include "MainWindow.h"
#include "HelpDialog.h"
#include "PopupMenus.h"
#include "InsertionMode.h"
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

QString ToolbarDispatcher::toolTipFor(int index, bool locked) {
  switch (index) {
    case 1: return QStringLiteral("票据种类的管理");
    case 2: return locked ? QStringLiteral("当前为锁定状态，点击可调整当前票据的各打印位")
                          : QStringLiteral("当前为解锁状态，点击锁定");
    case 3: return locked ? QStringLiteral("增加一条新明细") : QStringLiteral("增加一个新打印位(字块)");
    case 4: return QStringLiteral("设置字块增加方式...");
    case 5: return QStringLiteral("保存");
    case 6: return QStringLiteral("更多选项...");
    case 7: return QStringLiteral("打印机校准向导(仅需一次)");
    case 8: return QStringLiteral("打印预览与打印");
    case 9: return QStringLiteral("工具组");
    case 10: return QStringLiteral("帮助与版本说明");
    default: return QString();
  }
}

void ToolbarDispatcher::updateToolTips() {
  for (int i = 1; i <= 10 && i < main_.toolbarButtons.size(); ++i) main_.toolbarButtons[i]->setToolTip(toolTipFor(i, main_.openBill().locked));
}

void ToolbarDispatcher::dispatch(int index) {
  if (index < 1 || index > 10) return;
  try {
    switch (index) {
      case 1: runBillTypeWizard(); break;
      case 2: toggleLock(); break;
      case 3: newItem(); break;
      case 4: popInsertionModeMenu(); break;
      case 5: save(); break;
      case 6: main_.popupMenus().popupSaveOptions(); break;
      case 7:
        if (PrintCommands* printing = main_.printCommands()) printing->showCalibrationWizard();
        break;
      case 8:
        if (!passGate(ProtectedAction::BillPreview)) return;
        // The print dialog chooses the copies; the outcome is shown by printing.
        if (PrintCommands* printing = main_.printCommands()) printing->printShownRecord();
        break;
      case 9: main_.administration().showTools(); break;
      case 10: main_.helpDialog().showHelp(); break;
    }
  } catch (const std::exception& e) {
    dialogs().error(QStringLiteral("出错了：") + QString::fromLocal8Bit(e.what()));
  }
  updateToolTips();
}

bool ToolbarDispatcher::passGate(ProtectedAction action) { return main_.checkPermission(action); }

void ToolbarDispatcher::runBillTypeWizard() {
  if (!passGate(ProtectedAction::BillSetupWizard)) return;
  billtypes::ShowBillTypeWizard(main_.wizardServices());
}

void ToolbarDispatcher::toggleLock() {
  if (main_.openBill().code().isEmpty()) {
    warn(QStringLiteral("在左侧点选一种票据后，才可以对其解锁或者锁定！"));
    return;
  }
  if (main_.openBill().locked) {
    unlock();
  } else {
    if (main_.designer().blocksDirty()) {
      const bool yes = dialogs().askYesNo(QStringLiteral("请先保存字块，才能锁定！\r\n您现在就要保存吗？"));
      if (!yes) return;
      dispatch(5);
      // Locking would leave the unsaved blocks behind: a refused or failed
      // save keeps the window unlocked so the user can put things right.
      if (main_.designer().blocksDirty()) return;
    }
    lock();
  }
  main_.LayoutToolbar();
  if (main_.blockCount() > 0) main_.focusBlock(1);
}

void ToolbarDispatcher::unlock() {
  // Unlocked before any block gets the focus: its focus handling then shows
  // the grips and the nudge bar of the design state.
  main_.openBill().locked = false;
  main_.placeCanvasFrame(false);
  main_.toolbarButtons[2]->loadPicture(MainWindow::skinButton(QStringLiteral("rt02-0.jpg")));
  AttributePanel& panel = main_.attributePanel();
  const int chosen = panel.blockNumberCombo->currentIndex();
  if (chosen >= 0) main_.focusBlock(chosen + 1);
  QTreeWidget* tree = main_.billTypeTree;
  panel.show();
  tree->resize(tree->width(), std::max(0, tree->height() - panel.height()));
  panel.move(tree->x(), tree->y() + tree->height());
  main_.billCanvas->setToolTip(QStringLiteral("双击在此位置新建一个字块"));
  main_.toolbarButtons[3]->loadPicture(MainWindow::skinButton(QStringLiteral("rt03.jpg")));
  main_.toolbarButtons[5]->loadPicture(MainWindow::skinButton(QStringLiteral("rt05.jpg")));
}

void ToolbarDispatcher::lock() {
  // Locked from the first step on: hiding the attribute panel hands the
  // focus to a block, whose focus handling must already see a locked bill.
  main_.openBill().locked = true;
  main_.toolbarButtons[2]->loadPicture(MainWindow::skinButton(QStringLiteral("rt02-1.jpg")));
  if (main_.attributePanelShown()) {
    AttributePanel& panel = main_.attributePanel();
    panel.hide();
    QTreeWidget* tree = main_.billTypeTree;
    tree->resize(tree->width(), tree->height() + panel.height());
  }
  main_.billCanvas->setToolTip(QStringLiteral("双击将票据移动到初始位置"));
  main_.toolbarButtons[3]->loadPicture(MainWindow::skinButton(QStringLiteral("rt03-1.jpg")));
  main_.toolbarButtons[5]->loadPicture(MainWindow::skinButton(QStringLiteral("rt05-1.jpg")));
  if (QFile::exists(RecordDatabasePath(main_.openBill().code()))) main_.placeCanvasFrame(true);
  // Grips, bars, undo and selection borders go, and a drag under way ends.
  main_.layoutTools().lockedLayout();
}

void ToolbarDispatcher::newItem() {
  if (main_.openBill().locked) {
    if (main_.newRecordPending()) {
      warn(QStringLiteral("上次新增明细还没有保存，现在不需要再新增！"));
      return;
    }
    if (main_.blockCount() == 0) {
      // Nothing to enter a record into: refuse before marking a record as
      // pending, so the button and the flag stay as they were.
      dialogs().message(QStringLiteral("在左侧点选一种票据后再增加明细！"));
      return;
    }
    RecordCommands* records = main_.recordCommands();
    // No record was started without record entry, so none may be left pending.
    if (!records) return;
    // Record entry marks the record pending once it has really prepared one;
    // a refused preparation leaves the flag and the button as they were.
    records->prepareNewRecord(StoredInsertionMode(true));
    if (!main_.newRecordPending()) return;
  } else {
    main_.designer().addBlock(BlockInsertionFromNumber(StoredInsertionMode(false)));
    // A bill is laid out block after block: the button stays ready for the
    // next one (nothing in the design state would ever enable it again).
    return;
  }
  main_.toolbarButtons[3]->setEnabled(false);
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
  main_.popupMenus().popupInsertionModes(main_.openBill().locked, StoredInsertionMode(main_.openBill().locked));
}

void ToolbarDispatcher::save(bool showRecordReport) {
  if (main_.openBill().code().isEmpty()) {
    warn(QStringLiteral("请先选择一种票据，改变其中的打印要素后，才需要保存！"));
    return;
  }
  RecordCommands* records = main_.recordCommands();
  if (!main_.popupMenus().saveWithoutConversion() && records && !records->recalcAutoBlocks().isEmpty()) return;
  if (main_.openBill().locked) {
    if (records) records->saveRecord(showRecordReport);
  } else {
    main_.designer().saveTemplate();
  }
}

}  // namespace mh
