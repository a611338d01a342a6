#pragma once
// Steps 1 and 2 of the report wizard: the block whose values become the rows
// ("报表制作向导 之 1/3") or the columns ("之 2/3", which may be skipped) of
// the report. Offers the text and date blocks of the bill type.
#include "ReportWizardStep.h"
#include "billmodel/BillTemplate.h"

class QListWidget;
class QPushButton;

namespace mh::reports {

class ReportFieldStep : public ReportWizardStep {
  Q_OBJECT

 public:
  // step 1 = row field, 2 = pivot field.
  ReportFieldStep(int step, const BillTemplate& bill, QWidget* parent = nullptr);

  // Selects the entry of block (0 or a block not offered: nothing).
  void preselect(int block);
  // The chosen block, 0 = none.
  int chosenBlock() const;
  // The chosen entry's text after its first ".", "" without a choice.
  QString chosenMnemonic() const;

  QListWidget* list() const { return list_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* skipButton() const { return skip_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  QListWidget* list_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace mh::reports
