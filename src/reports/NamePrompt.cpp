// The prompt for the name under which a query condition or a report scheme is stored.
#include "NamePrompt.h"

#include <QLineEdit>

#include "NamePromptDialog.h"
#include "platform/DialogPlacement.h"

namespace mh {

QString NamePrompt::ask(const QString& question, QWidget* parent) {
  NamePromptDialog prompt(question, offered_, DialogOwner(parent));
  if (prompt.exec() != QDialog::Accepted) {
    offered_.clear();
    return QString();
  }
  offered_ = prompt.nameEdit->text();
  return prompt.answer();
}

}  // namespace mh
