// Preparing a new record in the blocks by the record insertion mode: 1 blank record, 2 copy of the shown record, 3
// texts of the shown record without anything holding a digit; automatic blocks are renewed.
#include "NewRecord.h"

#include <QFile>

#include "BlockReferences.h"
#include "NumberControl.h"
#include "NumberDateText.h"
#include "billmodel/BlockNumber.h"
#include "common/BillCode.h"

namespace mh {

QString NewRecordStartRefusal(const OpenBill& bill, bool newRecordPending) {
  if (newRecordPending) return QStringLiteral("上次新增明细还没有保存，现在不需要再新增！");
  if (bill.tpl.count() == 0) return QStringLiteral("在左侧点选一种票据后再增加明细！");
  return NewRecordRefusal(bill.numberControl);
}

NumberControlState StoredNumberControl(const BillTemplate& tpl) {
  const int numberBlock = tpl.blockWithMode(AutoMode::NumberControl);
  return OpenNumberControl(tpl.numberCounter, [&](const QString& value) {
    if (numberBlock == 0) return true;
    const QString path = RecordDatabasePath(tpl.code);
    if (path.isEmpty()) return true;
    if (!QFile::exists(path)) return false;
    try {
      return RecordStore(path, tpl.code).anyRecordHolds(numberBlock, value);
    } catch (const dao::Error&) {
      return true;  // unreadable: never give a number twice
    }
  });
}

void CatchUpNumberControl(OpenBill& bill, const RecordStore& store) {
  const int numberBlock = bill.tpl.blockWithMode(AutoMode::NumberControl);
  if (numberBlock <= 0 || bill.numberControl.value.isEmpty() || bill.numberControl.exhausted) return;
  try {
    if (!store.exists()) return;
    bill.numberControl.value =
        TakeSerialNumber(store.connection(), RecordStore::columnName(numberBlock), bill.numberControl.value);
  } catch (const dao::Error&) {
  }
}

NewRecordBlocks PrepareNewRecord(const OpenBill& bill, const QVector<QString>& texts, int mode) {
  const BillTemplate& tpl = bill.tpl;
  NewRecordBlocks out;
  out.texts = texts;
  out.texts.resize(tpl.count());
  if (mode < 1 || mode > 3) return out;
  for (int i = 1; i <= tpl.count(); ++i) {
    const TemplateBlock& b = tpl.block(i);
    QString& text = out.texts[blockIndexOf(i)];
    if (mode == 3 && !DigitsOnly(text).isEmpty() && IsNumericText(DigitsOnly(text))) text.clear();
    switch (b.mode()) {
      case AutoMode::NumberControl:
        // The number this record will be stored with; its save advances the
        // counter to the next one.
        if (bill.numberControl.value.isEmpty())
          out.notices.append({EngineNotice::Kind::Warning, QString::fromUtf8(kMissingStartNumberMessage), {}});
        text = bill.numberControl.value;
        if (mode == 2) return out;  // a copy keeps everything after the number as it was
        break;
      case AutoMode::PartName: text = tpl.firstPartName(); break;
      case AutoMode::PageNumber: text.clear(); break;
      case AutoMode::Photo: out.hiddenBlocks.insert(i); break;
      case AutoMode::Signature: text = b.mnemonic; break;
      default:
        if (mode == 1) text = b.defaultText;
        break;
    }
  }
  return out;
}

}  // namespace mh
