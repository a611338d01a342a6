#include "BillBlocks.h"

#include "common/Globals.h"

namespace mh {

BillBlocks BillBlocks::fromProgramState(const QVector<QString>& texts, const QVector<QString>& mnemonics,
                                        bool newRecordPending) {
  BillBlocks model;
  const int n = int(texts.size());
  model.blocks.resize(qMax(1, n));
  auto at = [](const auto& array, int i, auto fallback) { return i < array.size() ? array[i] : fallback; };
  for (int i = 0; i < n; ++i) {
    BillBlock& b = model.blocks[i];
    b.text = texts[i];
    b.mnemonic = at(mnemonics, i, QString());
    b.autoMode = at(gBlockAutoMode, i, QStringLiteral("0/0"));
    b.defaultText = at(gBlockDefault, i, QString());
    b.statRole = at(gBlockStatRole, i, QStringLiteral("0"));
    b.photoIndex = at(gBlockPhotoIndex, i, QStringLiteral("0"));
    b.noPrint = at(gBlockNoPrint, i, false);
  }
  model.locked = gBillLocked;
  model.newRecordPending = newRecordPending;
  model.numberControl.value = gNumberCtlValue;
  model.partName = gPartName;
  return model;
}

QVector<QString> BillBlocks::texts() const {
  QVector<QString> out;
  out.reserve(blocks.size());
  for (const BillBlock& b : blocks) out.append(b.text);
  return out;
}

}  // namespace mh
