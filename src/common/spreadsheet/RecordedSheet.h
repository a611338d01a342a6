#pragma once
// The cells of one worksheet as its first full reading found them, packed
// small (a shared string by its number, a number as its 8 bytes), so that
// reading the same sheet again (the import after the preview) needs no
// second unpacking and parsing of its XML. The first kMemoryBytes stay in
// memory; a longer record goes on in a temporary file (unlinked at once, so
// nothing is left behind), which is read back a piece at a time. Past
// kBudgetBytes, or when the file cannot be written, the record is let go
// and the sheet is read from its XML again.
#include <QtGlobal>
#include <memory>
#include <vector>

namespace mh {

class RecordedSheet {
 public:
  static constexpr qint64 kMemoryBytes = qint64(24) << 20;
  // A record is smaller than the XML it comes from, and a sheet's XML is
  // at most 1 GB: the budget only stops a file growing without end.
  static constexpr qint64 kBudgetBytes = qint64(1) << 30;
  static constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

  // chunkBytes: the size of the pieces it grows by (a small record, one
  // piece of a sheet, takes small ones); memoryBytes and budgetBytes: as
  // kMemoryBytes and kBudgetBytes.
  explicit RecordedSheet(std::size_t chunkBytes = kChunkBytes, qint64 memoryBytes = kMemoryBytes,
                         qint64 budgetBytes = kBudgetBytes)
      : chunkBytes_(chunkBytes), memoryBytes_(memoryBytes), budgetBytes_(budgetBytes) {}
  ~RecordedSheet();
  RecordedSheet(const RecordedSheet&) = delete;
  RecordedSheet& operator=(const RecordedSheet&) = delete;

  // One cell holding a value, as the sheet's XML gave it: its column, its
  // type letter ('s' shared, 'n' number, 'N' a number kept with the text
  // it was written as, 'b', 'i' inline/formula text, 'e' error, 'd' ISO
  // date) and what the letter needs.
  struct Cell {
    int column = 0;
    char type = 'n';
    qint64 shared = -1;
    double number = 0;
    int style = 0;
    const char* text = nullptr;  // 'N', 'b', 'i', 'e', 'd'
    std::size_t textLength = 0;
  };

  // A cell of the given row (rows in order, their cells left to right).
  void addCell(int row, const Cell& cell);
  // The cells of the rows that follow the ones recorded here, recorded
  // apart (rows are never split between the two); following is left empty.
  void append(RecordedSheet&& following);
  // The sheet was read to its end: the record can stand for it.
  void finish() { complete_ = !overflowed_; }
  // The reading failed or stopped: nothing of it is kept.
  void discard();
  bool complete() const { return complete_; }
  // It passed its budget (or its file failed): the sheet is not recorded.
  bool overflowed() const { return overflowed_; }
  // How much of it went to its file.
  qint64 bytesInFile() const { return fileBytes_; }

  // Reads the record from its start: the rows' cells in order.
  class Cursor {
   public:
    explicit Cursor(const RecordedSheet& sheet) : sheet_(sheet) {}
    // The next row holding a value (0 at the end), then its cells, left
    // to right, until nextCell says there are no more.
    int nextRow();
    bool nextCell(Cell& cell);
    // The file could not be read back: the rows stopped short.
    bool failed() const { return readFailed_; }

   private:
    const char* peek();
    const char* data();  // of the chunk at hand; nullptr when it cannot be read
    const RecordedSheet& sheet_;
    std::size_t chunk_ = 0;
    std::size_t offset_ = 0;
    // The chunk at hand read back from the file, when it lives there.
    std::unique_ptr<char[]> read_;
    std::size_t readCapacity_ = 0;
    std::size_t readChunk_ = std::size_t(-1);
    bool readFailed_ = false;
  };

 private:
  char* room(std::size_t bytes);
  // Whether bytes more fit (memory first, then the file); else the record
  // is let go.
  bool makeRoom(qint64 bytes);
  // Moves the chunks before the last one to the file; false when it failed.
  bool spill();

  // Pieces of chunkBytes_, never moved once written: no copy as the record
  // grows. A chunk in the file has no data, only its place there.
  struct Chunk {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::size_t capacity = 0;
    qint64 fileOffset = -1;
  };
  std::size_t chunkBytes_;
  qint64 memoryBytes_;
  qint64 budgetBytes_;
  std::vector<Chunk> chunks_;
  qint64 heldBytes_ = 0;    // in memory
  qint64 fileBytes_ = 0;    // in the file
  int file_ = -1;
  int row_ = 0;  // the row of the cells written last
  bool overflowed_ = false;
  bool complete_ = false;
};

}  // namespace mh
