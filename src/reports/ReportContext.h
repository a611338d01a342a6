#pragma once
// Where the reports show their windows and the prompt they share with the
// condition dialog.
#include <QString>
#include <QWidget>
#include <memory>

#include "NamePrompt.h"
#include "billmodel/BillTemplate.h"

namespace mh::reports {

struct ReportContext {
  QWidget* parent = nullptr;
  // Asks the name a report scheme is saved under; one prompt for the run of
  // the program, shared with the condition dialog.
  std::shared_ptr<NamePrompt> namePrompt = std::make_shared<NamePrompt>();
};

// The record grid's caption of block n: its mnemonic, or "第n列".
QString BlockCaption(const BillTemplate& bill, int block);
// The block's mnemonic, "" when it has none or does not exist.
QString BlockMnemonic(const BillTemplate& bill, int block);

struct ReportScheme;
// The title a report's result is proposed with: the mnemonics of the row
// block, of a cross-tab's pivot block and of the value block chosen in this
// run, then "报表" (客户年度金额报表). chosenValueBlock is 0 when no single
// value block was chosen on screen: several were ticked, or the scheme was
// run from the list, where no value choice is made.
QString ProposedReportTitle(const BillTemplate& bill, const ReportScheme& scheme, int chosenValueBlock);

}  // namespace mh::reports
