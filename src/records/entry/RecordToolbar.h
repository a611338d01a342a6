#pragma once
// The record toolbar above the record grid, PicF(0..11): moving through the
// grid, a new record, and the batch print. Its other buttons belong to
// statistics and spreadsheets, which this build does not have yet; they say so.
#include <QObject>

#include "reports/ConditionSession.h"

namespace mh {

class FrmMain;
class RecordEntry;

class RecordToolbar : public QObject {
  Q_OBJECT

 public:
  RecordToolbar(FrmMain& main, RecordEntry& entry);

  // The tooltip of button index.
  static QString toolTipFor(int index);
  // What a release over button index does.
  void run(int index);

 private:
  FrmMain& main_;
  RecordEntry& entry_;
  // The query button's dialog: its rows and name prompt outlive each opening.
  ConditionSession conditions_;
};

}  // namespace mh
