#pragma once
// The designer's one-level undo of the last grip drag, alignment or nudge.
//
// The snapshot holds every block's rectangle in millimetres exactly as the
// model had it, so an undo puts the blocks back to the very numbers they had,
// not to whole screen pixels. It belongs to the bill type and the number of
// blocks it was taken from: opening a bill type clears it, and an undo is
// offered only while a snapshot exists that still fits the open bill type.
#include <QString>

#include "BlockRects.h"

namespace mh {

class BillTemplate;

class BlockUndo {
 public:
  enum class State { Nothing, Offered, TakenBack };

  // The rectangles of every block of tpl; replaces an earlier snapshot. A
  // bill type without blocks leaves the snapshot as it was.
  void take(const BillTemplate& tpl);
  // Offers the undo; refused (false) while there is no snapshot for tpl.
  bool offer(const BillTemplate& tpl);
  // Puts every block of tpl back to its snapshot rectangle; false (and
  // nothing changed) when no undo is offered for tpl.
  bool restore(BillTemplate& tpl);
  // Forgets the snapshot and the offer (a bill type is opened).
  void clear();

  State state() const { return state_; }
  bool offered() const { return state_ == State::Offered; }
  bool hasSnapshotFor(const BillTemplate& tpl) const;
  const BlockRects& snapshot() const { return rects_; }

  // The warning of an undo that has nothing to restore.
  static QString nothingToRestoreText();

 private:
  BlockRects rects_;
  QString billCode_;
  bool hasSnapshot_ = false;
  State state_ = State::Nothing;
};

}  // namespace mh
