// The designer's one-level undo of the last grip drag, alignment or nudge.
#include "BlockUndo.h"

#include "billmodel/BillTemplate.h"

namespace mh {

void BlockUndo::take(const BillTemplate& tpl) {
  if (tpl.count() == 0) return;
  rects_ = RectsOfBlocks(tpl);
  // The bill code is kept alongside the rectangles, so a snapshot taken in one bill type is never
  // applied to another.
  billCode_ = tpl.code;
  hasSnapshot_ = true;
}

bool BlockUndo::hasSnapshotFor(const BillTemplate& tpl) const {
  // The block count must also match: five saved rectangles no longer fit once a sixth block has
  // been added.
  return hasSnapshot_ && billCode_ == tpl.code && rects_.size() == tpl.count();
}

bool BlockUndo::offer(const BillTemplate& tpl) {
  if (!hasSnapshotFor(tpl)) return false;
  state_ = State::Offered;
  return true;
}

bool BlockUndo::restore(BillTemplate& tpl) {
  if (state_ != State::Offered || !hasSnapshotFor(tpl)) return false;
  ApplyRectsToBlocks(tpl, rects_);
  // After a restore, a second restore returns false until offer is called again.
  state_ = State::TakenBack;
  return true;
}

void BlockUndo::clear() {
  rects_.clear();
  billCode_.clear();
  hasSnapshot_ = false;
  state_ = State::Nothing;
}

QString BlockUndo::nothingToRestoreText() { return QStringLiteral("已经恢复到上次位置,无需再恢复"); }

}  // namespace mh
