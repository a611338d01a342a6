#include "WizardServices.h"

#include <QDialog>

namespace mh::billtypes {

void WizardServices::runModal(QDialog& dialog) const {
  if (modalRunner) modalRunner->runModal(dialog);
  else dialog.exec();
}

}  // namespace mh::billtypes
