#pragma once
// What the bill-type step's logic asks of the dialog that shows it.
namespace mh::billtypes {

class PartNameEditor;

class BillTypeStepView {
 public:
  virtual ~BillTypeStepView() = default;

  // Shows the part-name editor modally over its prepared state.
  virtual void editPartNames(PartNameEditor& editor) = 0;
  // A delete was confirmed and passed its gate: the dialog steps out of the
  // way of the messages that follow.
  virtual void hideBeforeDelete() = 0;

 protected:
  BillTypeStepView() = default;
  BillTypeStepView(const BillTypeStepView&) = default;
  BillTypeStepView& operator=(const BillTypeStepView&) = default;
};

}  // namespace mh::billtypes
