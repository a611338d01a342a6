// Where the reports show their windows and the prompt they share with the condition dialog.
#include "ReportContext.h"

#include "ReportScheme.h"

namespace mh::reports {

QString BlockMnemonic(const BillTemplate& bill, int block) {
  return block >= 1 && block <= bill.count() ? bill.block(block).mnemonic : QString();
}

QString ProposedReportTitle(const BillTemplate& bill, const ReportScheme& scheme, int chosenValueBlock) {
  QString title = BlockMnemonic(bill, scheme.rowBlock);
  if (scheme.isCrossTab()) title += BlockMnemonic(bill, scheme.columnBlock);
  return title + BlockMnemonic(bill, chosenValueBlock) + QStringLiteral("报表");
}

QString BlockCaption(const BillTemplate& bill, int block) {
  const QString m = BlockMnemonic(bill, block);
  return m.isEmpty() ? FieldText(block) : m;
}

}  // namespace mh::reports
