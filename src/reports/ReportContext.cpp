#include "ReportContext.h"

#include "ReportScheme.h"

namespace mh::reports {

QString BlockMnemonic(const BillTemplate& bill, int block) {
  return block >= 1 && block <= bill.count() ? bill.block(block).mnemonic : QString();
}

QString BlockCaption(const BillTemplate& bill, int block) {
  const QString m = BlockMnemonic(bill, block);
  return m.isEmpty() ? FieldText(block) : m;
}

}  // namespace mh::reports
