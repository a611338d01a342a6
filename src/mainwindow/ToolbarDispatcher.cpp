// The main toolbar's command table and the handlers its commands run.
#include "ToolbarDispatcher.h"

#include <QComboBox>
#include <QFile>

#include "Administration.h"
#include "HelpDialog.h"
#include "InsertionMode.h"
#include "PopupMenus.h"
#include "PrintCommands.h"
#include "RecordCommands.h"
#include "ToolbarAction.h"
#include "ToolbarCommands.h"
#include "ToolbarDispatcherHost.h"
#include "billmodel/OpenBill.h"
#include "billtypes/CategoryWizardStep.h"
#include "common/BillCode.h"
#include "common/CommandPlace.h"
#include "designer/AttributePanel.h"
#include "designer/DesignerController.h"
#include "designer/LayoutTools.h"
#include "platform/Dialogs.h"

namespace mh {

namespace {

void warn(const QString& text) { dialogs().warn(text); }

}  // namespace

const std::array<ToolbarEntry, kToolbarButtonCount>& ToolbarDispatcher::entries() {
  using D = ToolbarDispatcher;
  static const std::array<ToolbarEntry, kToolbarButtonCount> row = {{
      {ToolbarCommand::BillTypeWizard, "billTypeWizardButton", "票据种类的管理", "票据种类的管理", nullptr,
       {"rt01.jpg", nullptr, nullptr}, ProtectedAction::BillSetupWizard, &D::showBillTypeWizard},
      {ToolbarCommand::Lock, "lockButton", "锁定与解锁", "当前为锁定状态，点击可调整当前票据的各打印位",
       "当前为解锁状态，点击锁定", {"rt02-1.jpg", "rt02-1.jpg", "rt02-0.jpg"}, std::nullopt, &D::toggleLock},
      // The insertion mode paints the new button's picture at every layout.
      {ToolbarCommand::New, "newButton", "增加", "增加一条新明细", "增加一个新打印位(字块)",
       {nullptr, "rt03-1.jpg", "rt03.jpg"}, std::nullopt, &D::newItem},
      {ToolbarCommand::InsertionMode, "insertionModeButton", "增加方式", "设置字块增加方式...", nullptr,
       {"rt04.jpg", nullptr, nullptr}, std::nullopt, &D::popInsertionModeMenu},
      {ToolbarCommand::Save, "saveButton", "保存", "保存", nullptr, {"rt05.jpg", "rt05-1.jpg", "rt05.jpg"},
       std::nullopt, &D::save},
      {ToolbarCommand::SaveOptions, "saveOptionsButton", "更多选项", "更多选项...", nullptr,
       {"rt06.jpg", nullptr, nullptr}, std::nullopt, &D::showSaveOptions},
      {ToolbarCommand::Calibration, "calibrationButton", "打印机校准向导", "打印机校准向导(仅需一次)", nullptr,
       {"rt07.jpg", nullptr, nullptr}, std::nullopt, &D::showCalibrationWizard},
      {ToolbarCommand::Print, "printButton", "打印预览与打印", "打印预览与打印", nullptr,
       {"rt08.jpg", nullptr, nullptr}, ProtectedAction::BillPreview, &D::print},
      {ToolbarCommand::Tools, "toolsButton", "工具组", "工具组", nullptr, {"rt09.jpg", nullptr, nullptr},
       std::nullopt, &D::showTools},
      {ToolbarCommand::Help, "helpButton", "帮助与版本说明", "帮助与版本说明", nullptr,
       {"rt10.jpg", nullptr, nullptr}, std::nullopt, &D::showHelp},
  }};
  return row;
}

ToolbarDispatcher::ToolbarDispatcher(ToolbarDispatcherHost& window) : window_(window) {
  ToolbarCommands& commands = window_.commands();
  for (const ToolbarEntry& entry : entries())
    commands.action(entry.command).setHandler([this, run = entry.run] { (this->*run)(); });
  commands.setExitSave([this](bool showRecordReport) { saveRecordOrTemplate(showRecordReport); });
}

std::size_t ToolbarDispatcher::placeOf(ToolbarCommand command) { return placeOfCommand(entries(), command); }

const ToolbarEntry& ToolbarDispatcher::entryOf(ToolbarCommand command) { return entries()[placeOf(command)]; }

QString ToolbarDispatcher::toolTipFor(ToolbarCommand command, bool locked) {
  return ToolbarAction::toolTipOf(entryOf(command), locked);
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

void ToolbarDispatcher::showBillTypeWizard() { billtypes::ShowBillTypeWizard(window_.wizardServices()); }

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
      window_.commands().run(ToolbarCommand::Save);
    }
    lock();
  }
  window_.commands().resizeRow();
  if (window_.blockCount() > 0) window_.focusBlock(1);
}

void ToolbarDispatcher::unlock() {
  // Unlocked before any block gets the focus: its focus handling then shows
  // the grips and the nudge bar of the design state.
  window_.openBill().locked = false;
  // Every block is a design object now, the photo blocks too.
  if (RecordCommands* records = window_.recordCommands()) records->lockChanged();
  window_.placeCanvasFrame(false);
  const int chosen = window_.attributePanel().blockNumberCombo->currentIndex();
  if (chosen >= 0) window_.focusBlock(chosen + 1);
  window_.showAttributePanel(true);
  window_.billCanvas().setToolTip(QStringLiteral("双击在此位置新建一个字块"));
  window_.commands().showLockStatePictures(false);
}

void ToolbarDispatcher::lock() {
  // Locked from the first step on: hiding the attribute panel hands the
  // focus to a block, whose focus handling must already see a locked bill.
  window_.openBill().locked = true;
  if (window_.attributePanelShown()) window_.showAttributePanel(false);
  window_.billCanvas().setToolTip(QStringLiteral("双击将票据移动到初始位置"));
  window_.commands().showLockStatePictures(true);
  if (QFile::exists(RecordDatabasePath(window_.openBill().code()))) window_.placeCanvasFrame(true);
  // Grips, bars, undo and selection borders go, and a drag under way ends.
  window_.layoutTools().lockedLayout();
  if (RecordCommands* records = window_.recordCommands()) records->lockChanged();
}

void ToolbarDispatcher::newItem() {
  if (window_.openBill().locked) {
    if (newRecordPending()) {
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
    if (!newRecordPending()) return;
  } else {
    // Further blocks come from the canvas (a double click or a drawn
    // rectangle) until choosing a bill type, a grid row or a record save
    // enables the button again.
    window_.designer().addBlock(BlockInsertionFromNumber(StoredInsertionMode(false)));
  }
  window_.commands().setEnabled(ToolbarCommand::New, false);
}

bool ToolbarDispatcher::newRecordPending() const {
  const RecordCommands* records = window_.recordCommands();
  return records && records->newRecordPending();
}

void ToolbarDispatcher::popInsertionModeMenu() {
  window_.popupMenus().popupInsertionModes(window_.openBill().locked, StoredInsertionMode(window_.openBill().locked));
}

void ToolbarDispatcher::save() { saveRecordOrTemplate(true); }

void ToolbarDispatcher::saveRecordOrTemplate(bool showRecordReport) {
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
