#include "RecordedSheet.h"

#include <algorithm>
#include <cstring>

namespace mh {

namespace {

constexpr char kRowStart = 'R';

// Unsigned numbers in 7-bit groups, low first: most take one or two bytes.
char* putNumber(char* at, quint64 v) {
  while (v >= 0x80) {
    *at++ = char(v | 0x80);
    v >>= 7;
  }
  *at++ = char(v);
  return at;
}

quint64 getNumber(const char*& at) {
  quint64 v = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = quint8(*at++);
    v |= quint64(byte & 0x7f) << shift;
    if (byte < 0x80) return v;
  }
}

}  // namespace

char* RecordedSheet::room(std::size_t bytes) {
  if (overflowed_) return nullptr;
  if (chunks_.empty() || chunks_.back().capacity - chunks_.back().size < bytes) {
    const std::size_t size = std::max(chunkBytes_, bytes);
    bytes_ += qint64(size);
    if (bytes_ > kBudgetBytes) {
      discard();
      overflowed_ = true;
      return nullptr;
    }
    chunks_.push_back({std::unique_ptr<char[]>(new char[size]), 0, size});
  }
  Chunk& chunk = chunks_.back();
  return chunk.data.get() + chunk.size;
}

void RecordedSheet::addCell(int row, const Cell& cell) {
  // A row starts with its number; each cell: type, column, then a shared
  // string's number, or a number's bytes and its style (+1: a style that is
  // no number is -1), or a text's length and bytes.
  const bool text = cell.type != 's' && cell.type != 'n';
  const std::size_t most = 11 + 1 + 10 + 10 + 8 + (text ? cell.textLength : 0);
  char* start = room(most);
  if (!start) return;
  char* at = start;
  if (row != row_) {
    row_ = row;
    *at++ = kRowStart;
    at = putNumber(at, quint64(row));
  }
  *at++ = cell.type;
  at = putNumber(at, quint64(cell.column));
  if (cell.type == 's') {
    at = putNumber(at, quint64(cell.shared));
  } else if (cell.type == 'n') {
    std::memcpy(at, &cell.number, sizeof cell.number);
    at += sizeof cell.number;
    at = putNumber(at, quint64(qint64(cell.style) + 1));
  } else {
    at = putNumber(at, cell.textLength);
    std::memcpy(at, cell.text, cell.textLength);
    at += cell.textLength;
  }
  chunks_.back().size += std::size_t(at - start);
}

void RecordedSheet::append(const RecordedSheet& following) {
  if (following.overflowed_) {
    discard();
    overflowed_ = true;
    return;
  }
  for (const Chunk& chunk : following.chunks_) {
    if (chunk.size == 0) continue;
    char* at = room(chunk.size);
    if (!at) return;
    std::memcpy(at, chunk.data.get(), chunk.size);
    chunks_.back().size += chunk.size;
  }
  if (following.row_ != 0) row_ = following.row_;
}

void RecordedSheet::discard() {
  std::vector<Chunk>().swap(chunks_);
  bytes_ = 0;
  row_ = 0;
  complete_ = false;
}

// Where the next item starts; nullptr at the end.
const char* RecordedSheet::Cursor::peek() {
  while (chunk_ < sheet_.chunks_.size() && offset_ >= sheet_.chunks_[chunk_].size) {
    ++chunk_;
    offset_ = 0;
  }
  return chunk_ < sheet_.chunks_.size() ? sheet_.chunks_[chunk_].data.get() + offset_ : nullptr;
}

int RecordedSheet::Cursor::nextRow() {
  const char* at = peek();
  if (!at || *at != kRowStart) return 0;
  ++at;
  const int row = int(getNumber(at));
  offset_ = std::size_t(at - sheet_.chunks_[chunk_].data.get());
  return row;
}

bool RecordedSheet::Cursor::nextCell(Cell& cell) {
  const char* at = peek();
  if (!at || *at == kRowStart) return false;
  const char type = *at++;
  cell.type = type;
  cell.column = int(getNumber(at));
  if (type == 's') {
    cell.shared = qint64(getNumber(at));
  } else if (type == 'n') {
    std::memcpy(&cell.number, at, sizeof cell.number);
    at += sizeof cell.number;
    cell.style = int(qint64(getNumber(at)) - 1);
  } else {
    cell.textLength = std::size_t(getNumber(at));
    cell.text = at;
    at += cell.textLength;
  }
  offset_ = std::size_t(at - sheet_.chunks_[chunk_].data.get());
  return true;
}

}  // namespace mh
