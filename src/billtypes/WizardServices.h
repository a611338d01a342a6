#pragma once
// What the bill-type wizard and the template packages need from the rest of
// the program, handed in by whoever shows them (the main window), so this
// subsystem never reaches into the main window itself.
#include <QString>

#include "ModalRunner.h"
#include "WizardHost.h"
#include "billmodel/OpenBill.h"
#include "common/ProtectedAction.h"
#include "common/Units.h"

class QDialog;
class QWidget;

namespace mh::billtypes {

struct WizardServices {
  // The window the wizard works for; null refuses every protected action.
  WizardHost* host = nullptr;
  // Shows a prepared dialog modally; null = QDialog::exec. Tests drive the
  // dialog there instead of waiting on a window. Must outlive the services.
  ModalRunner* modalRunner = nullptr;
  // Owner window of the dialogs and boxes.
  QWidget* owner = nullptr;
  // The bill type open in the main window, whose number control and part
  // names follow a save of the same code; null = none.
  OpenBill* openBill = nullptr;
  // Resolution at which paper sizes become background pixels.
  Resolution resolution = Resolution::screen();

  bool passGate(ProtectedAction action) const { return host && host->checkPermission(action); }
  void treeChanged() const {
    if (host) host->refreshTree();
  }
  // After a package import of bill type code: the window reads the grid
  // again when code is the bill type it has open.
  void billTypeImported(const QString& code) const {
    if (host && openBill && !code.isEmpty() && openBill->code().compare(code, Qt::CaseInsensitive) == 0)
      host->openBillTypeImported();
  }
  void runModal(QDialog& dialog) const;
};

}  // namespace mh::billtypes
