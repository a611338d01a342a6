#pragma once
// Where blocks meet the outside they are numbered from 1: shuxing's
// [字块序号], the record tables' block columns in order, captions like
// 字块4 and the widgets' object names. Vectors inside the program hold block
// 1 at index 0; these are the one place the two countings meet.
#include <QHashFunctions>
#include <compare>

namespace mh {

// The vector index of the block stored and shown as number.
constexpr int blockIndexOf(int storedNumber) { return storedNumber - 1; }

// The number a block at vector index is stored and shown as.
constexpr int storedNumberOf(int index) { return index + 1; }

// A block by its number, as a type of its own: what is keyed by it cannot be
// looked up with a vector index by mistake, nor a vector with it.
class BlockNumber {
 public:
  constexpr explicit BlockNumber(int storedNumber) : number_(storedNumber) {}
  static constexpr BlockNumber ofIndex(int index) { return BlockNumber(storedNumberOf(index)); }

  // The number as the files and the user count it, from 1.
  constexpr int stored() const { return number_; }
  // The block's place in a vector holding block 1 at index 0.
  constexpr int index() const { return blockIndexOf(number_); }

  constexpr BlockNumber& operator++() {
    ++number_;
    return *this;
  }
  friend constexpr auto operator<=>(BlockNumber, BlockNumber) = default;

 private:
  int number_;
};

inline size_t qHash(BlockNumber block, size_t seed = 0) noexcept { return ::qHash(block.stored(), seed); }

}  // namespace mh
