#pragma once
// What follows a text block on the canvas: its text changes, and its keys
// and focus changes before the block handles them. Record entry is one.
class QEvent;

namespace mh {

class BlockFollower {
 public:
  virtual ~BlockFollower() = default;

  // The text of block changed, by the user or by the program.
  virtual void blockTextChanged(int block) = 0;
  // A key or focus event for block; true = taken, the block does not see it.
  virtual bool blockInput(int block, QEvent* event) = 0;
};

}  // namespace mh
