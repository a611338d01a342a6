#include "BillBlocks.h"


namespace mh {

BillBlocks BillBlocks::fromOpenBill(const OpenBill& bill, const QVector<QString>& texts, bool locked,
                                    bool newRecordPending) {
  BillBlocks model;
  const BillTemplate& tpl = bill.tpl;
  model.blocks.resize(tpl.count() + 1);
  for (int i = 0; i <= tpl.count(); ++i) {
    BillBlock& b = model.blocks[i];
    b.text = i < texts.size() ? texts[i] : QString();
    if (i == 0) continue;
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
  out.reserve(blocks.size());
  for (const BillBlock& b : blocks) out.append(b.text);
  return out;
}

}  // namespace mh
