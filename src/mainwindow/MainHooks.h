#pragma once
// What the main window calls in the other subsystems of the main program.
//
// The main window only hosts: opening a bill type, the record grid, printing,
// the dialogs of the wizard, the tools panel and so on belong to their own
// subsystems, which hand their procedures in here when the program starts
// (main.cpp). A hook left empty is a subsystem that is not part of this
// build: the command that needs it does nothing beyond what the main window
// itself does, notes the missing link once in the log and, where the user
// gave the command, says so in a box.
#include <QString>
#include <functional>

#include "admin/ExitChoice.h"
#include "common/ProtectedAction.h"
#include "designer/BlockInsertion.h"
#include "records/RecordDatabaseBuilder.h"

namespace mh {

struct MainHooks {
  // Start-up login. Returns false when the operator cancelled (the program
  // ends); sets userCaption to the text of the operator label ("" = nobody).
  std::function<bool(QString& userCaption)> startupLogin;
  // The permission gate: true when the action may run.
  std::function<bool(ProtectedAction action)> checkPermission;

  // Designer.
  // Opens a bill type; false when it was not opened (the user kept the open
  // one, or it could not be read), and nothing changed.
  std::function<bool(const QString& billCode)> openBillType;
  std::function<void(BlockInsertion mode)> addNEWzk;
  // The template save; true when saved.
  std::function<bool()> saveTemplate;

  // Record entry.
  std::function<void()> disFLX;
  std::function<void(int mode)> addNEWmx;
  std::function<QString()> recalcAutoBlocks;
  // showReport false keeps the save's closing report to itself.
  std::function<void(bool showReport)> saveRecord;

  // Printing.
  // The record shown (0) or a grid row, printed; copies count for a grid row.
  std::function<void(qint32 record, int copies)> printBill;
  std::function<void()> showCalibrationWizard;  // FrmXD1
  // The record toolbar's batch button: its gate, FrmPrtBat, the loop over the
  // chosen records and the result sheet.
  std::function<void()> batchPrint;

  // Bill types.
  std::function<void()> showCategoryDialog;  // FrmPJdl

  // Reports.
  std::function<void(RecordDatabaseMode mode)> showStatisticsPreparation;  // FrmBat, lblBu "新" or "补"
  // The record toolbar's report button: fills lst_RPT when empty and shows it.
  std::function<void()> showSavedReports;

  // Administration.
  std::function<void()> showTools;          // FrmTool
  std::function<void()> showOrganisation;   // FrmCorp
  // FrmEXIT: preset of its save box; returns the user's answer.
  std::function<admin::ExitChoice(bool presetSave)> showExitDialog;
  // FrmExit2 for a backup set in the folder given.
  std::function<void(const QString& setFolder)> runBackup;
};

// Notes once per hook name that a subsystem is not connected yet.
void NoteUnconnected(const char* hookName);

// The box a command of the user shows when its subsystem is not connected.
inline constexpr const char* kUnconnectedText = "此功能尚未接入本版本。";

// NoteUnconnected, and the user who gave the command is told in a box.
void TellUnconnected(const char* hookName);

}  // namespace mh
