#pragma once
// One record of a bill type as a value: its ID in pj_rec and the texts of
// blocks 1..n (index 0, the hidden template block, is unused and empty).
#include <QString>
#include <QVector>

namespace mh {

struct BillRecord {
  qint64 id = 0;          // 0 = not stored yet
  QVector<QString> texts;  // texts[i] = block i, i = 1..n

  QString text(int block) const { return block >= 0 && block < texts.size() ? texts[block] : QString(); }
};

}  // namespace mh
