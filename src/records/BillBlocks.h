#pragma once
// The text blocks of the open bill as the auto-formula engine sees them: the
// template's attributes with the shown record's texts; the engine computes,
// and record entry copies the texts back. Free of widgets so the engine runs in tests and
// benchmarks as it runs on screen.
#include <QDate>
#include <QString>
#include <QVector>

#include "EngineNotice.h"
#include "NumberControl.h"
#include "billmodel/AutoModeCode.h"
#include "billmodel/OpenBill.h"
#include "billmodel/StatisticRoleCode.h"

namespace mh {

struct BillBlock {
  QString text;         // what the block holds (blockViews(i).Text)
  QString mnemonic;     // ToolTipText
  AutoModeCode autoMode;  // "0/0" for a plain block
  QString defaultText;  // for a signature block the operator's name
  StatisticRoleCode statRole;
  int photoIndex = 0;   // photo box of an "F" block, 0 = none
  bool noPrint = false;
  bool visible = true;
};

struct BillBlocks {
  // Element 0 is the hidden template block, 1..n the blocks of the bill.
  QVector<BillBlock> blocks{BillBlock{}};
  // Locked = record entry; in the design state nothing is computed.
  bool locked = true;
  // The shown record is a new one that has not been saved: only such a
  // record takes its serial number from the number control.
  bool newRecordPending = false;
  NumberControlState numberControl;  // value "" = the bill has no number control
  QString partName;                  // first part name, "" = single part
  QDate today;                       // the date blocks of the date role receive; invalid = the system date
  // What the computation has to tell the user (a money source without a
  // number, a date source that is no date, an amount too large); the caller
  // shows them.
  EngineNotices notices;
  // Blocks whose code could not turn their source into their text: a money
  // or date source of another block that gives nothing to convert leaves the
  // block's older text (an empty block is left empty and is not listed), an
  // amount too large for capitals empties it. Such a text does not belong to
  // the record as it stands now.
  struct NotComputed {
    int block = 0;
    QString why;  // the notice's text
  };
  QVector<NotComputed> notComputed;

  int count() const { return int(blocks.size()) - 1; }
  bool hasBlock(int i) const { return i >= 0 && i < blocks.size(); }
  BillBlock& operator[](int i) { return blocks[i]; }
  const BillBlock& operator[](int i) const { return blocks[i]; }

  // The engine's view of the open bill with the texts of the shown record
  // (block 1 at index 0); the hidden template block holds no text.
  static BillBlocks fromOpenBill(const OpenBill& bill, const QVector<QString>& texts, bool locked,
                                 bool newRecordPending);
  // The texts of blocks 1..n, block 1 at index 0.
  QVector<QString> texts() const;
};

}  // namespace mh
