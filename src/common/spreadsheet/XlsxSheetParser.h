#pragma once
// Reads the cells of a worksheet's XML as expat hands out its elements: the
// whole part in one go, or one piece of it (whole rows cut from the part,
// parsed after the part's opening tags) while other pieces are parsed
// elsewhere. A sheet holds millions of elements, so nothing here allocates
// per element unless the cell is kept.
#include <expat.h>

#include <QVector>
#include <memory>
#include <string>

#include "ExpatFeed.h"
#include "RecordedSheet.h"
#include "SheetRow.h"
#include "SheetRowReader.h"
#include "XlsxCellContext.h"

namespace mh {

class XlsxSheetParser {
 public:
  // RowOrder: a row whose number is not past the row before (failedRow
  // the row, rowBefore the one before it). Value: a cell whose value cannot
  // be read (a number no number reads as, a shared string that is not
  // there, XML broken inside it), at failedRow and failedColumn.
  enum class Failure { None, Damaged, Rows, Columns, Cells, CellBytes, RowOrder, Value };

  using Keep = SheetRowReader::KeptCells;

  // record: when given, every cell holding a value is added to it.
  XlsxSheetParser(XlsxCellContext context, Keep keep, RecordedSheet* record);
  ~XlsxSheetParser();
  XlsxSheetParser(const XlsxSheetParser&) = delete;
  XlsxSheetParser& operator=(const XlsxSheetParser&) = delete;

  // A kept cell's value as the import stores it, from what the XML gave,
  // added to row.
  static void keepCell(const XlsxCellContext& context, const RecordedSheet::Cell& raw, SheetRow& row);

  bool created() const { return parser_ != nullptr; }
  // The rows before were read elsewhere: the last row's number and the
  // cells counted there, so order and limits hold across the whole sheet.
  void continueAfter(int lastRow, qint64 cells) {
    lastRow_ = lastRow;
    building_.row = lastRow;
    cells_ = cells;
  }

  FeedResult feed(QIODevice& device) {
    const FeedResult fed = FeedExpat(parser_, device);
    if (fed == FeedResult::ParseError) placeBrokenXml();
    return fed;
  }
  // false when the XML is not well formed or a handler stopped the parsing.
  bool parse(const char* data, qsizetype length, bool final);
  // Lets expat go once the text is parsed: the rows found stay.
  void releaseExpat() {
    if (parser_) XML_ParserFree(parser_);
    parser_ = nullptr;
  }
  // The end of the part: a row left open there is finished.
  void finish() {
    if (inRow_) endRow();
  }

  // Whether the text parsed so far ended between two rows, at the depth
  // where rows stand (depth: the elements open there).
  bool betweenRows(int depth) const { return place_ == Place::Outside && !inRow_ && depth_ == depth; }
  int depth() const { return depth_; }

  Failure failure() const { return failure_; }
  int failedRow() const { return building_.row; }
  int failedColumn() const { return column_; }
  int rowBefore() const { return rowBefore_; }
  int lastRow() const { return lastRow_; }
  qint64 cells() const { return cells_; }
  // The first row begun, 0 before any; whether a row took its number from
  // the row before it (so a piece cannot tell it without the pieces before).
  int firstRow() const { return firstRow_; }
  bool numberedFromBefore() const { return numberedFromBefore_; }

  // Rows finished and not yet taken.
  bool hasRow() const { return taken_ < ready_; }
  void take(SheetRow& row) {
    std::swap(row, rows_[taken_++]);
    if (taken_ == ready_) taken_ = ready_ = 0;
  }

 private:
  // Where the reader is: outside any cell, in a cell (children other than
  // <v> and <is> skipped), in its <v>, in its <is> (<t> and <r><t> read).
  enum class Place { Outside, Cell, Value, Inline, InlineRun, InlineText, Skipped };

  static void XMLCALL onStart(void* self, const char* name, const char** attrs);
  static void XMLCALL onEnd(void* self, const char* name);
  static void XMLCALL onText(void* self, const char* text, int length);

  void fail(Failure why);
  // XML that is not well formed inside a cell is that cell's value.
  void placeBrokenXml() {
    if (failure_ == Failure::None && place_ != Place::Outside) failure_ = Failure::Value;
  }
  void failOrder(int row, int before);
  void start(const char* tag, const char** attrs);
  void end(const char* tag);
  void skip(Place back);
  void startRow(const char** attrs);
  void beginRow(int number);
  void endRow();
  void startCell(const char** attrs);
  void endCell();

  XlsxCellContext context_;
  Keep keep_;
  RecordedSheet* record_;
  XML_Parser parser_ = nullptr;
  Failure failure_ = Failure::None;
  Place place_ = Place::Outside;
  Place skipReturn_ = Place::Outside;
  Place textReturn_ = Place::Inline;
  int depth_ = 0;
  int skipDepth_ = 0;
  int sheetDataDepth_ = 0;  // the depth of the open <sheetData>, 0 outside it
  bool inRow_ = false;
  bool rowNumbered_ = false;
  bool keepRow_ = false;
  int lastRow_ = 0;
  int rowBefore_ = 0;
  int firstRow_ = 0;
  bool numberedFromBefore_ = false;
  int column_ = 0;
  qint64 cells_ = 0;
  char type_ = 'n';
  int style_ = 0;
  bool hasValue_ = false;
  std::string value_;
  SheetRow building_;
  // Rows finished by the text parsed last, recycled as they are taken.
  QVector<SheetRow> rows_;
  int ready_ = 0;
  int taken_ = 0;
};

}  // namespace mh
