// The record toolbar above the record grid: moving through the grid, new, duplicates, delete, export,
// import, batch print, the query condition and the saved reports.
#include "RecordToolbar.h"

#include "RecordGridRows.h"
#include "SpreadsheetImportDialog.h"
#include "RecordEntry.h"
#include "RecordToolbarHost.h"
#include <QDate>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>
#include <stdexcept>

#include "billmodel/OpenBill.h"
#include "common/CommandPlace.h"
#include "common/BillCode.h"
#include "common/GridExport.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "records/DuplicateRemoval.h"
#include "records/RecordStore.h"

namespace mh {

RecordToolbar::RecordToolbar(const QVector<PictureBox*>& buttons, RecordEntry& entry, RecordToolbarHost& host)
    : QObject(&entry), entry_(entry), host_(host) {
  for (int i = 0; i < buttons.size() && i < int(entries().size()); ++i) {
    PictureBox* button = buttons[i];
    const RecordToolbarCommand command = entries()[std::size_t(i)].command;
    button->setToolTip(toolTipFor(command));
    // The buttons act on the release of any mouse button, like the main toolbar.
    connect(button, &PictureBox::mouseReleased, this, [this, command] { run(command); });
    // The saved-report list stays open while the pointer is over its own button.
    if (command != RecordToolbarCommand::SavedReports)
      connect(button, &PictureBox::mouseMoved, this, [this] { host_.putAwayReportList(); });
  }
}

const std::array<RecordToolbarEntry, kRecordToolbarButtonCount>& RecordToolbar::entries() {
  using T = RecordToolbar;
  using C = RecordToolbarCommand;
  static const std::array<RecordToolbarEntry, kRecordToolbarButtonCount> row = {{
      {C::First, "firstRecordButton", "第一条", "第一条明细记录", "data01.jpg", std::nullopt, &T::showFirstRecord},
      {C::Previous, "previousRecordButton", "上一条", "上一条明细记录", "data02.jpg", std::nullopt,
       &T::showPreviousRecord},
      {C::Next, "nextRecordButton", "下一条", "下一条明细记录", "data03.jpg", std::nullopt, &T::showNextRecord},
      {C::Last, "lastRecordButton", "最后一条", "最后一条明细记录", "data04.jpg", std::nullopt, &T::showLastRecord},
      {C::NewRecord, "newRecordButton", "新增明细记录", "新增明细记录", "rt03-1.jpg", std::nullopt,
       &T::newRecordRequested},
      {C::RemoveDuplicates, "removeDuplicatesButton", "删除重复记录", "删除重复记录！", "data07-1.jpg", std::nullopt,
       &T::removeDuplicateRecords},
      {C::Delete, "deleteRecordButton", "删除当前明细记录", "删除当前明细记录", "data07.jpg", std::nullopt,
       &T::deleteCurrentRecord},
      {C::Export, "exportButton", "转换为Excel文件", "转换当前明细记录为Excel文件...", "RPT01-1.jpg", std::nullopt,
       &T::exportGrid},
      {C::Import, "importButton", "从EXCEL文件引入", "从EXCEL文件引入明细记录...", "RPT01-2.jpg", std::nullopt,
       &T::showSpreadsheetImport},
      {C::BatchPrint, "batchPrintButton", "批量打印", "批量打印...", "RPT_Bat.jpg", std::nullopt,
       &T::batchPrintRequested},
      {C::Condition, "conditionButton", "设置查询条件", "设置查询条件", "data08.jpg", ProtectedAction::QueryConditions,
       &T::chooseCondition},
      // The list leads into the report wizard: the same gate as every other
      // way to the wizard.
      {C::SavedReports, "savedReportsButton", "报表向导", "报表向导", "data09.jpg", ProtectedAction::ReportWizard,
       &T::savedReportsRequested},
  }};
  return row;
}

std::size_t RecordToolbar::placeOf(RecordToolbarCommand command) { return placeOfCommand(entries(), command); }

const RecordToolbarEntry& RecordToolbar::entryOf(RecordToolbarCommand command) { return entries()[placeOf(command)]; }

QString RecordToolbar::toolTipFor(RecordToolbarCommand command) { return QString::fromUtf8(entryOf(command).toolTip); }

RecordStore RecordToolbar::store() const {
  const QString code = entry_.window().openBill().tpl.code;
  return RecordStore(RecordDatabasePath(code), code);
}

void RecordToolbar::run(RecordToolbarCommand command) {
  const RecordToolbarEntry& entry = entryOf(command);
  if (entry.gate && !host_.checkPermission(*entry.gate)) return;
  // A signal among the handlers is emitted by the call.
  (this->*entry.run)();
}

void RecordToolbar::showFirstRecord() {
  if (entry_.goToGridRow(1))
    entry_.gridView().scrollTo(entry_.gridModel().index(0, 0), QAbstractItemView::PositionAtTop);
}

void RecordToolbar::showPreviousRecord() {
  const int current = entry_.currentGridRow();
  if (current > 1) entry_.goToGridRow(current - 1);
}

void RecordToolbar::showNextRecord() {
  const int current = entry_.currentGridRow();
  if (current < entry_.gridModel().recordCount()) entry_.goToGridRow(current + 1);
}

void RecordToolbar::showLastRecord() {
  const int rows = entry_.gridModel().recordCount();
  if (entry_.goToGridRow(rows))
    entry_.gridView().scrollTo(entry_.gridModel().index(rows - 1, 0), QAbstractItemView::PositionAtTop);
}

void RecordToolbar::chooseCondition() {
  const BillTemplate& tpl = entry_.window().openBill().tpl;
  // The blocks show the first record the condition lets through.
  if (const auto query = host_.chooseCondition(tpl, RecordDatabasePath(tpl.code), entry_.query()))
    entry_.listQuery(*query);
}

void RecordToolbar::removeDuplicateRecords() {
  const RecordStore records = store();
  int total = 0;
  int removed = 0;
  try {
    total = records.count();
    removed = DuplicateRemoval(records).remove();
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return;
  }
  records.release();
  entry_.reloadGrid();
  if (removed == 0) {
    dialogs().warn(QStringLiteral("未发现重复的明细记录。"));
    return;
  }
  dialogs().info(QStringLiteral("已经从 %1 条明细中剔除了重复的 %2 条！").arg(total).arg(removed),
                 QStringLiteral("任务完成"));
}

void RecordToolbar::deleteCurrentRecord() {
  RecordGridModel& grid = entry_.gridModel();
  const int row = entry_.currentGridRow();
  if (row < 1 || row > grid.recordCount()) {
    dialogs().warn(QStringLiteral("没有可以删除的记录！"));
    return;
  }
  const QString code = entry_.window().openBill().tpl.code;
  const QString number = grid.cellText(row, 0);
  if (!dialogs().askYesNo(QStringLiteral("确实要删除") + code + QStringLiteral("第") + number + QStringLiteral("行吗？"),
                          QStringLiteral("请确认")))
    return;
  const qint64 id = grid.idAtRow(row);
  int deleted = 0;
  try {
    const RecordStore records = store();
    deleted = records.deleteRecords({id});
    records.release();
  } catch (const dao::Error& e) {
    dialogs().error(dao::FailureText(e));
    return;
  }
  if (deleted == 0) {
    // Someone else took it out already: the grid shows what is there now.
    entry_.reloadGrid();
    dialogs().warn(QStringLiteral("没有找到") + code + QStringLiteral("第") + number +
                   QStringLiteral("行的记录，它已不在数据库中。"));
    return;
  }
  // The grid loses the row but is not reloaded: the other rows keep their
  // running numbers until the next reload.
  grid.removeGridRow(row);
  entry_.recordDeleted(id);
  entry_.setCurrentGridRow(row - 1);
  // A new record typed meanwhile is given up only when the user agrees.
  if (grid.recordCount() > 0) entry_.goToGridRow(1);
  dialogs().message(QStringLiteral("成功删除") + code + QStringLiteral("第") + number + QStringLiteral("行！"));
}

void RecordToolbar::exportGrid() {
  const RecordGridModel& grid = entry_.gridModel();
  const QString code = entry_.window().openBill().tpl.code;
  if (code.isEmpty() || grid.columnCount() < 2) return;
  QStringList captions;
  for (int c = 2; c < grid.columnCount(); ++c) captions << grid.caption(c);
  const RecordStore records = store();
  const RecordGridRows source(records, grid.query(), captions, grid.recordCount());
  ExportGridToExcel(host_.owner(), source, GridExportFileName(code, QDate::currentDate()));
  records.release();
}

void RecordToolbar::showSpreadsheetImport() {
  // The dialog appends the records and reloads the grid itself.
  ShowSpreadsheetImport(host_.owner(), entry_);
}

}  // namespace mh
