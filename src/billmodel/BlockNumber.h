#pragma once
// Where blocks meet the outside they are numbered from 1: shuxing's
// [字块序号], the record tables' block columns in order, captions like
// 字块4 and the widgets' object names. Vectors inside the program hold block
// 1 at index 0; these two are the one place the two countings meet.

namespace mh {

// The vector index of the block stored and shown as number.
constexpr int blockIndexOf(int storedNumber) { return storedNumber - 1; }

// The number a block at vector index is stored and shown as.
constexpr int storedNumberOf(int index) { return index + 1; }

}  // namespace mh
