#pragma once
// The rows of an .xlsx worksheet part, parsed with expat as the part is
// unpacked. Rows and the cells of a row must come in order, as the format
// has them; a sheet that passes a limit of WorkbookLimits is refused as soon
// as it does.
//
// A part longer than one piece is unpacked on a thread of its own and cut
// into pieces of whole rows, each parsed on one of several threads after the
// part's opening tags; the pieces' rows are handed out in order, and order,
// limits and messages are checked across them as one parser would. Where a
// cut cannot be trusted (a comment, CDATA section or processing instruction
// in the rows, a row without its number first in a piece, a piece that does
// not end between rows) the rest of the part goes to one parser.
#include <QVector>
#include <memory>

#include "RecordedSheet.h"
#include "SheetRowReader.h"
#include "XlsxCellContext.h"
#include "XlsxSheetParser.h"
#include "XlsxSheetPieces.h"
#include "ZipPartDevice.h"

namespace mh {

class XlsxSheetRows : public SheetRowReader {
 public:
  using Context = XlsxCellContext;
  using Pieces = XlsxSheetPieces::Settings;

  // record: when given, filled with the sheet's cells as they are read,
  // complete once the reading reached the sheet's end.
  XlsxSheetRows(std::unique_ptr<ZipPartDevice> part, Context context, QString sheetName,
                std::shared_ptr<RecordedSheet> record = nullptr, Pieces pieces = {});
  ~XlsxSheetRows() override;
  XlsxSheetRows(const XlsxSheetRows&) = delete;
  XlsxSheetRows& operator=(const XlsxSheetRows&) = delete;

  Next next(SheetRow& row) override;

 private:
  // Each reads the next stretch of the part: Row when it went well (rows
  // may or may not have come), else how the reading ended.
  Next readPart();          // one parser, fed as the part is unpacked
  Next readPiece();         // the next piece parsed alone
  Next readPieceSerially();  // the next piece, to the one parser
  Next parsePiece(const XlsxSheetPieces::Piece& piece);
  void finishPart(XlsxSheetParser& parser);
  Next fail(XlsxSheetParser::Failure failure, int row = 0, int column = 0, int rowBefore = 0);
  Next fail(const XlsxSheetParser& parser);  // as the parser failed

  std::unique_ptr<ZipPartDevice> part_;
  Context context_;
  std::shared_ptr<RecordedSheet> record_;
  QString sheetName_;
  Pieces pieces_;
  // The one parser reading the part (or its rest), and the pieces' reading.
  std::unique_ptr<XlsxSheetParser> parser_;
  std::unique_ptr<XlsxSheetPieces> cut_;
  bool started_ = false;
  bool ended_ = false;
  // Rows are taken from the piece parsed last (or from parser_ when it
  // reads serially).
  std::unique_ptr<XlsxSheetParser> piece_;
  int lastRow_ = 0;     // of the pieces handed out
  qint64 cells_ = 0;    // of the pieces handed out
};

}  // namespace mh
