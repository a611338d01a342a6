#pragma once
// How the new-block command makes a block: blank, a full copy of the last
// block, or a blank block of the last block's size.
namespace mh {

enum class BlockInsertion { Blank = 1, CopyPrevious = 2, SizeOfPrevious = 3 };

// 2 and 3 name their modes; any other number is a blank block.
inline BlockInsertion BlockInsertionFromNumber(int mode) {
  return mode == 2 ? BlockInsertion::CopyPrevious : mode == 3 ? BlockInsertion::SizeOfPrevious : BlockInsertion::Blank;
}

}  // namespace mh
