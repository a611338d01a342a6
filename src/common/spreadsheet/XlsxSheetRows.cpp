// The rows of an .xlsx worksheet part, parsed with expat as the part is unpacked.
#include "XlsxSheetRows.h"

#include "SpreadsheetValues.h"
#include "WorkbookReader.h"
#include "XlsxSheetParser.h"
#include "XlsxSheetPieces.h"

namespace mh {

namespace {

using Failure = XlsxSheetParser::Failure;

// Builds the message shown for a failure: the sheet's name, then the limit, row, column letters or
// rows that the failure names; None, Damaged and any other value end at the general message that
// the file may be damaged.
QString failureMessage(const QString& sheetName, Failure failure, int row, int column, int rowBefore) {
  const QString sheet = QStringLiteral("工作表【") + sheetName + QStringLiteral("】");
  switch (failure) {
    case Failure::Rows:
      return sheet + QStringLiteral("超过%1行，无法读取").arg(WorkbookLimits::kRows);
    case Failure::Columns:
      return sheet + QStringLiteral("超过%1列（XFD列），无法读取").arg(WorkbookLimits::kColumns);
    case Failure::Cells:
      return sheet + QStringLiteral("有值的单元格超过%1个，无法读取").arg(WorkbookLimits::kCells);
    case Failure::CellBytes:
      return sheet + QStringLiteral("第%1行%2列的内容超过%3KB，无法读取")
                         .arg(row)
                         .arg(spreadsheet::columnLetters(column))
                         .arg(WorkbookLimits::kCellBytes / 1024);
    case Failure::RowOrder:
      // Rows are read in the order their numbers give; a sheet written
      // otherwise is refused at the row that breaks it.
      if (row == rowBefore) return sheet + QStringLiteral("第%1行出现了两次，无法读取").arg(row);
      // A row number equal to the one before is reported as a row given twice; otherwise both rows
      // are named as out of order.
      return sheet + QStringLiteral("第%1行排在第%2行之后，行的顺序不对，无法读取").arg(row).arg(rowBefore);
    case Failure::Value:
      return sheet + QStringLiteral("第%1行%2列的值无法读取，文件可能已损坏").arg(row).arg(spreadsheet::columnLetters(column));
    case Failure::None:
    case Failure::Damaged:
      break;
  }
  return sheet + QStringLiteral("无法读取，文件可能已损坏");
}

}  // namespace

// Nothing is read here: the first call to next chooses between one parser and pieces parsed on
// threads.
XlsxSheetRows::XlsxSheetRows(std::unique_ptr<ZipPartDevice> part, Context context, QString sheetName,
                             std::shared_ptr<RecordedSheet> record, Pieces pieces)
    : part_(std::move(part)),
      context_(context),
      record_(std::move(record)),
      sheetName_(std::move(sheetName)),
      pieces_(pieces) {}

XlsxSheetRows::~XlsxSheetRows() {
  cut_.reset();  // its threads read the part
  // A reading left before the sheet's end records nothing.
  if (record_ && !record_->complete()) record_->discard();
}

SheetRowReader::Next XlsxSheetRows::fail(const XlsxSheetParser& parser) {
  return fail(parser.failure(), parser.failedRow(), parser.failedColumn(), parser.rowBefore());
}

// The message set here makes every later next return Failed at once; resetting cut_ stops the
// unpacking and parsing threads.
SheetRowReader::Next XlsxSheetRows::fail(XlsxSheetParser::Failure failure, int row, int column, int rowBefore) {
  error_ = failureMessage(sheetName_, failure, row, column, rowBefore);
  ended_ = true;
  cut_.reset();
  return Next::Failed;
}

// Rows already finished are handed out one per call; only when none are left is more of the part
// read.
SheetRowReader::Next XlsxSheetRows::next(SheetRow& row) {
  if (!error_.isEmpty()) return Next::Failed;
  if (!part_) return Next::End;  // a chart sheet
  if (!started_) {
    started_ = true;
    // Which cells are kept is fixed here, for every piece alike.
    if (pieces_.parsers > 0 && part_->declared() > pieces_.pieceBytes) {
      cut_ = std::make_unique<XlsxSheetPieces>(*part_, pieces_, context_, kept(), record_ != nullptr);
    } else {
      parser_ = std::make_unique<XlsxSheetParser>(context_, kept(), record_.get());
      if (!parser_->created()) return fail(Failure::Damaged);
    }
  }
  for (;;) {
    // Once parser_ is set it is the only source; piece_ holds the rows of the last piece parsed
    // alone, and it is empty whenever another piece is read.
    XlsxSheetParser* rows = parser_ ? parser_.get() : piece_.get();
    if (rows && rows->hasRow()) {
      rows->take(row);
      return Next::Row;
    }
    if (ended_) return Next::End;
    const Next read = !cut_ ? readPart() : parser_ ? readPieceSerially() : readPiece();
    // Row here means more rows may be ready, so the loop goes back to take them or to read again.
    if (read != Next::Row) return read;
  }
}

SheetRowReader::Next XlsxSheetRows::readPart() {
  if (!keepGoing()) return Next::Stopped;
  const FeedResult fed = parser_->feed(*part_);
  // The parser's own failure is checked before the feed result, so a limit or value failure keeps
  // its own message instead of the general one.
  if (parser_->failure() != Failure::None)
    return fail(*parser_);
  if (fed == FeedResult::ParseError || fed == FeedResult::ReadError || fed == FeedResult::Stopped || part_->failed())
    return fail(Failure::Damaged);
  if (fed == FeedResult::Done) finishPart(*parser_);
  return Next::Row;
}

// Finishes a row left open, stops the threads and marks the record complete.
void XlsxSheetRows::finishPart(XlsxSheetParser& parser) {
  parser.finish();
  ended_ = true;
  cut_.reset();
  if (record_) record_->finish();
}

SheetRowReader::Next XlsxSheetRows::readPiece() {
  std::unique_ptr<XlsxSheetPieces::Piece> piece = cut_->next([this] { return keepGoing(); });
  if (!piece) return Next::Stopped;
  // Parsed alone it stands for what one parser would have found only when
  // its start did not depend on the rows before and it ended between rows.
  if (piece->serial || !piece->parser || piece->parser->numberedFromBefore() ||
      (piece->parsedWell && !piece->endsBetweenRows)) {
    // From here one parser reads this piece and every one after it, because parser_ is now set. It
    // is given the opening tags and the row and cell counts so far, so row order and the cell
    // limit still hold across the whole sheet.
    cut_->parseNoMore();
    parser_ = std::make_unique<XlsxSheetParser>(context_, kept(), record_.get());
    if (!parser_->created()) return fail(Failure::Damaged);
    const QByteArray& opening = cut_->opening();
    if (!opening.isEmpty() && !parser_->parse(opening.constData(), opening.size(), false))
      return fail(Failure::Damaged);
    parser_->continueAfter(lastRow_, cells_);
    return parsePiece(*piece);
  }
  XlsxSheetParser& parser = *piece->parser;
  // What one parser checks across the whole sheet, in the order it would.
  if (parser.firstRow() != 0 && parser.firstRow() <= lastRow_)
    return fail(Failure::RowOrder, parser.firstRow(), 0, lastRow_);
  if (cells_ + parser.cells() > WorkbookLimits::kCells) return fail(Failure::Cells);
  if (parser.failure() != Failure::None) return fail(parser);
  if (!piece->parsedWell || piece->readFailed) return fail(Failure::Damaged);
  // A piece holding no rows leaves the last row number as it was.
  if (parser.firstRow() != 0) lastRow_ = parser.lastRow();
  cells_ += parser.cells();
  // Pieces come out in the part's order, so their records append in the sheet's order.
  if (record_ && piece->record) record_->append(std::move(*piece->record));
  piece_ = std::move(piece->parser);
  if (piece->last) {
    ended_ = true;
    cut_.reset();
    if (record_) record_->finish();
  }
  return Next::Row;
}

SheetRowReader::Next XlsxSheetRows::readPieceSerially() {
  std::unique_ptr<XlsxSheetPieces::Piece> piece = cut_->next([this] { return keepGoing(); });
  if (!piece) return Next::Stopped;
  return parsePiece(*piece);
}

SheetRowReader::Next XlsxSheetRows::parsePiece(const XlsxSheetPieces::Piece& piece) {
  // The end is parsed only when this piece holds the part's end and its unpacking did not fail.
  const bool parsed = parser_->parse(piece.text.constData(), piece.text.size(), piece.last && !piece.readFailed);
  if (parser_->failure() != Failure::None)
    return fail(*parser_);
  if (!parsed || piece.readFailed) return fail(Failure::Damaged);
  if (piece.last) finishPart(*parser_);
  return Next::Row;
}

}  // namespace mh
