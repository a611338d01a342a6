#pragma once
// The condition dialog over a whole run of the program: the rows last
// built, loaded or reset in it (shown again at the next opening while a
// condition is in force) and the name prompt, which it shares with the
// report result window. The record toolbar owns one.
#include <QString>
#include <memory>
#include <optional>

#include "ConditionChoices.h"
#include "NamePrompt.h"

class QWidget;

namespace mh {

class BillTemplate;

class ConditionSession {
 public:
  explicit ConditionSession(std::shared_ptr<NamePrompt> prompt = std::make_shared<NamePrompt>())
      : prompt_(std::move(prompt)) {}

  // Opens the dialog modally for the bill type. Opening takes the condition
  // in force out of force; the answer is the query to put in force when the
  // dialog is gone (no conditions = every record). nullopt when the dialog
  // could not open (no bill type with blocks); the query stays as it was.
  std::optional<RecordQuery> run(const BillTemplate& tpl, const QString& recordDatabasePath, const RecordQuery& inForce,
                                 QWidget* parent);
  // The condition text of the last answer ("" = none).
  const QString& textInForce() const { return text_; }
  NamePrompt& namePrompt() { return *prompt_; }

 private:
  std::optional<ConditionChoices> last_;
  QString text_;
  std::shared_ptr<NamePrompt> prompt_;
};

}  // namespace mh
