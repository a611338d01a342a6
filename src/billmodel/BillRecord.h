#pragma once
// One record of a bill type as a value: its ID in pj_rec and the texts of
// its blocks, block 1 at index 0.
#include <QString>
#include <QVector>

#include "BlockNumber.h"

namespace mh {

struct BillRecord {
  qint64 id = 0;           // 0 = not stored yet
  QVector<QString> texts;  // texts[blockIndexOf(b)] = block b, b = 1..n

  // Whether the record holds a text for block (numbered from 1).
  bool hasBlock(int block) const { return block >= 1 && blockIndexOf(block) < texts.size(); }
  QString text(int block) const { return hasBlock(block) ? texts[blockIndexOf(block)] : QString(); }
  void setText(int block, const QString& text) {
    if (hasBlock(block)) texts[blockIndexOf(block)] = text;
  }
};

}  // namespace mh
