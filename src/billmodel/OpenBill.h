#pragma once
// The bill type open in the main window: its template and its number control.
// One object, made when the program starts and handed to the designer, record
// entry and printing, instead of copies of its values in program-wide arrays.
#include "BillTemplate.h"
#include "NumberControlState.h"

namespace mh {

struct OpenBill {
  BillTemplate tpl;                  // code "" = no bill type open
  NumberControlState numberControl;  // from tpl.numberCounter when opened
  // Locked: the blocks take records (record entry); unlocked: the blocks
  // themselves are designed. Opening another bill type keeps it.
  bool locked = false;
  // Continuous page numbers of interactive printing: the start number the
  // page-number dialog gave, then the last page number printed; "" = none.
  // Choosing a bill type in the tree empties it.
  QString pageNumber;

  bool isOpen() const { return !tpl.code.isEmpty(); }
  // The 票据代码 of the open bill type, "" = none.
  const QString& code() const { return tpl.code; }
  // What choosing a bill type clears before it opens one.
  void clear() {
    tpl = BillTemplate{};
    numberControl = NumberControlState{};
  }
};

}  // namespace mh
