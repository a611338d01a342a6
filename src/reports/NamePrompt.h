#pragma once
// The prompt for the name under which a query condition or a report scheme
// is stored. A blank answer is refused and the prompt stays; an accepted
// answer is offered again at the next use, a cancel forgets it.
#include <QString>

class QWidget;

namespace mh {

class NamePrompt {
 public:
  // The trimmed answer, "" when the user gave up.
  QString ask(const QString& question, QWidget* parent = nullptr);

 private:
  QString offered_;
};

}  // namespace mh
