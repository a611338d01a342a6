// What the bill-type wizard and the template packages need from the rest of the program, handed in by whoever shows
// them (the main window), so this subsystem never reaches into the main window itself.
#include "WizardServices.h"

#include <QDialog>

namespace mh::billtypes {

void WizardServices::runModal(QDialog& dialog) const {
  if (modalRunner) modalRunner->runModal(dialog);
  else dialog.exec();
}

}  // namespace mh::billtypes
