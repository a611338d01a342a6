#pragma once
// The designer's template save: its refusals (nothing changed, a number or
// part control without its block), the source of every derived block, then
// every block of the open bill's template in one transaction.
#include <QString>

namespace mh {

class DesignerViewHost;
struct OpenBill;

class TemplateSave {
 public:
  // host must outlive the save.
  TemplateSave(OpenBill& bill, DesignerViewHost& host) : bill_(bill), host_(host) {}

  // Writes the open bill's template after its refusals (told in a box) and
  // the source questions of derived blocks; blocksChanged says whether any
  // block changed since the last save. True when written.
  bool write(bool blocksChanged);
  // Tells the user how many blocks the save wrote.
  void tellSaved() const;

 private:
  // Asks where derived block i takes its value from and writes the answer
  // into its auto mode.
  void askBlockSource(int i);

  OpenBill& bill_;
  DesignerViewHost& host_;
};

}  // namespace mh
