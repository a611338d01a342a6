// The cells of one worksheet as its first full reading found them, packed small, so that the import after
// the preview reads the sheet again without unpacking and parsing its XML a second time.
#include "RecordedSheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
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

RecordedSheet::~RecordedSheet() {
  if (file_ >= 0) ::close(file_);
}

bool RecordedSheet::spill() {
  if (file_ < 0) {
    const QString folder = QDir::tempPath();  // empty when TMPDIR names no folder
    if (folder.isEmpty()) return false;
    QByteArray path = QFile::encodeName(folder + QStringLiteral("/mh-sheet-XXXXXX"));
    file_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (file_ < 0) return false;
    ::unlink(path.constData());
  }
  for (Chunk& chunk : chunks_) {
    if (!chunk.data) continue;
    for (std::size_t done = 0; done < chunk.size;) {
      const ssize_t n = ::pwrite(file_, chunk.data.get() + done, chunk.size - done, off_t(fileBytes_ + qint64(done)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += std::size_t(n);
    }
    chunk.fileOffset = fileBytes_;
    fileBytes_ += qint64(chunk.size);
    heldBytes_ -= qint64(chunk.capacity);
    chunk.data.reset();
    chunk.capacity = chunk.size;
  }
  return true;
}

bool RecordedSheet::makeRoom(qint64 bytes) {
  if (heldBytes_ + fileBytes_ + bytes <= budgetBytes_ && (heldBytes_ + bytes <= memoryBytes_ || spill())) return true;
  discard();
  overflowed_ = true;
  return false;
}

char* RecordedSheet::room(std::size_t bytes) {
  if (overflowed_) return nullptr;
  if (chunks_.empty() || chunks_.back().capacity - chunks_.back().size < bytes) {
    const auto size = std::max(chunkBytes_, bytes);
    const qint64 grown = qint64(size);
    if (!makeRoom(grown)) return nullptr;
    chunks_.push_back({std::unique_ptr<char[]>(new char[size]), 0, size});
    heldBytes_ += grown;
  }
  Chunk& chunk = chunks_.back();
  return chunk.data.get() + chunk.size;
}

void RecordedSheet::addCell(int row, const Cell& cell) {
  // A row starts with its number; each cell: type, column, then a shared
  // string's number, or a number's bytes and its style (+1: a style that is
  // no number is -1), or a text's length and bytes ('N': the number's and
  // the text's).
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
  } else if (cell.type == 'n' || cell.type == 'N') {
    std::memcpy(at, &cell.number, sizeof cell.number);
    at += sizeof cell.number;
    at = putNumber(at, quint64(qint64(cell.style) + 1));
  }
  if (text) {
    at = putNumber(at, cell.textLength);
    std::memcpy(at, cell.text, cell.textLength);
    at += cell.textLength;
  }
  chunks_.back().size += std::size_t(at - start);
}

void RecordedSheet::append(RecordedSheet&& following) {
  // A following record is one piece of the sheet, held in memory: its
  // chunks move over as they are, no byte copied.
  if (overflowed_) return;
  if (following.overflowed_ || following.fileBytes_ > 0) {
    discard();
    overflowed_ = true;
    return;
  }
  for (Chunk& chunk : following.chunks_) {
    if (chunk.size == 0) continue;
    const qint64 grown = qint64(chunk.capacity);
    if (!makeRoom(grown)) return;
    chunks_.push_back(std::move(chunk));
    heldBytes_ += grown;
  }
  if (following.row_ != 0) row_ = following.row_;
  following.discard();
}

void RecordedSheet::discard() {
  std::vector<Chunk>().swap(chunks_);
  heldBytes_ = 0;
  fileBytes_ = 0;
  if (file_ >= 0) ::close(file_);
  file_ = -1;
  row_ = 0;
  complete_ = false;
}

const char* RecordedSheet::Cursor::data() {
  const Chunk& chunk = sheet_.chunks_[chunk_];
  if (chunk.data) return chunk.data.get();
  if (readChunk_ != chunk_) {
    if (readCapacity_ < chunk.size) {
      read_.reset(new char[chunk.size]);
      readCapacity_ = chunk.size;
    }
    for (std::size_t done = 0; done < chunk.size;) {
      const ssize_t n = ::pread(sheet_.file_, read_.get() + done, chunk.size - done,
                                off_t(chunk.fileOffset + qint64(done)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        readFailed_ = true;
        return nullptr;
      }
      done += std::size_t(n);
    }
    readChunk_ = chunk_;
  }
  return read_.get();
}

// Where the next item starts; nullptr at the end (or when the file failed).
const char* RecordedSheet::Cursor::peek() {
  while (chunk_ < sheet_.chunks_.size() && offset_ >= sheet_.chunks_[chunk_].size) {
    ++chunk_;
    offset_ = 0;
  }
  if (chunk_ >= sheet_.chunks_.size()) return nullptr;
  const char* at = data();
  return at ? at + offset_ : nullptr;
}

int RecordedSheet::Cursor::nextRow() {
  const char* at = peek();
  if (!at || *at != kRowStart) return 0;
  ++at;
  const int row = int(getNumber(at));
  offset_ = std::size_t(at - data());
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
  } else if (type == 'n' || type == 'N') {
    std::memcpy(&cell.number, at, sizeof cell.number);
    at += sizeof cell.number;
    cell.style = int(qint64(getNumber(at)) - 1);
  }
  if (type != 's' && type != 'n') {
    cell.textLength = std::size_t(getNumber(at));
    cell.text = at;
    at += cell.textLength;
  }
  offset_ = std::size_t(at - data());
  return true;
}

}  // namespace mh
