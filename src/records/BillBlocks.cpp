// The text blocks of the open bill as the auto-formula engine sees them: the template's attributes with the shown
// record's texts; the engine computes, and record entry copies the texts back.
#include "BillBlocks.h"

#include "billmodel/BlockNumber.h"

namespace mh {

BillBlocks BillBlocks::fromOpenBill(const OpenBill& bill, const QVector<QString>& texts, bool locked,
                                    bool newRecordPending) {
  BillBlocks model;
  const BillTemplate& tpl = bill.tpl;
  model.blocks.resize(tpl.count() + 1);
  for (int i = 1; i <= tpl.count(); ++i) {
    BillBlock& b = model.blocks[i];
    b.text = texts.value(blockIndexOf(i));
    const TemplateBlock& t = tpl.block(i);
    b.mnemonic = t.mnemonic;
    b.autoMode = t.autoMode;
    b.defaultText = t.defaultText;
    b.statRole = t.statRole;
    b.photoIndex = tpl.photoIndexOf(i);
    b.noPrint = t.noPrint;
  }
  model.locked = locked;
  model.newRecordPending = newRecordPending;
  model.numberControl = bill.numberControl;
  model.partName = tpl.firstPartName();
  return model;
}

QVector<QString> BillBlocks::texts() const {
  QVector<QString> out;
  out.reserve(count());
  for (int i = 1; i <= count(); ++i) out.append(blocks[i].text);
  return out;
}

}  // namespace mh
