#pragma once
// Step 3 of the report wizard ("报表制作向导 之 3/3"): the number blocks to
// aggregate and the function(s). A grouped report takes several blocks with
// one function, or one block with several functions; a cross-tab one block
// and one function.
#include <QStringList>
#include <array>
#include <optional>

#include "ReportScheme.h"
#include "ReportWizardStep.h"
#include "billmodel/BillTemplate.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace mh::reports {

class ReportValueStep : public ReportWizardStep {
  Q_OBJECT

 public:
  explicit ReportValueStep(const BillTemplate& bill, QWidget* parent = nullptr);

  bool hasValueBlocks() const;
  // Shows the mode of the pivot choice (0 = grouped) and preselects from the
  // previous report.
  void activate(const ReportScheme& previous);
  // Checks the choices and fills scheme's function(s) and value blocks;
  // nullopt after a warning (which has been shown).
  std::optional<ReportScheme> finish(const ReportScheme& fields);
  // The mnemonics of the chosen value blocks, in list order.
  QStringList chosenMnemonics() const;
  // Leaves the step after a finished report has been computed.
  void closeFinished() { leave(ReportStepResult::Next); }

  QListWidget* valueList() const { return valueList_; }
  QListWidget* valueTickList() const { return valueTickList_; }
  QCheckBox* functionCheckBox(int i) const { return functionCheckBoxes_[i]; }
  QRadioButton* functionRadio(int i) const { return functionRadios_[i]; }
  QPushButton* finishButton() const { return finish_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  // "完成！" with choices that passed the checks.
  void finished(const ReportScheme& scheme);

 private:
  void functionBoxToggled(int index, bool on);
  void valueTicksChanged();
  int tickedValues() const;
  int tickedFunctions() const;

  bool crossTab_ = false;
  QListWidget* valueList_ = nullptr;
  QListWidget* valueTickList_ = nullptr;
  QWidget* functionCheckGroup_ = nullptr;
  QWidget* functionRadioGroup_ = nullptr;
  std::array<QCheckBox*, 5> functionCheckBoxes_{};
  std::array<QRadioButton*, 5> functionRadios_{};
  QPushButton* finish_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool undoing_ = false;
  ReportScheme fields_;
};

}  // namespace mh::reports
