#pragma once
// Cuts a worksheet part into pieces of whole rows as it is unpacked (on a
// thread of its own) and parses each piece on one of several threads, after
// the part's opening tags, so that unpacking and parsing a long sheet share
// the machine's cores. Pieces come out in the part's order; at most a few
// are cut ahead of the one taken. What the pieces' parsers found is put
// together, and checked across pieces, by XlsxSheetRows.
#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "RecordedSheet.h"
#include "XlsxCellContext.h"
#include "XlsxSheetParser.h"
#include "ZipPartDevice.h"

namespace mh {

class XlsxSheetPieces {
 public:
  // How a long part is parsed: pieces of about pieceBytes of XML on
  // `parsers` threads; parsers 0 reads every part with one parser.
  struct Settings {
    qsizetype pieceBytes = qsizetype(512) << 10;
    int parsers = defaultParsers();
  };
  static int defaultParsers();

  struct Piece {
    QByteArray text;  // kept: a piece before may leave it to one parser
    bool last = false;        // holds the part's end
    bool readFailed = false;  // the unpacking failed after text
    // Serial: its start is a cut that cannot be trusted, so it and every
    // piece after it go to one parser, in order, not parsed alone.
    bool serial = false;
    // Parsed alone (not for serial pieces):
    std::unique_ptr<RecordedSheet> record;
    std::unique_ptr<XlsxSheetParser> parser;
    bool parsedWell = false;       // well formed and within the limits to its end
    bool endsBetweenRows = false;  // ... and ended where the next row starts

    bool claimed = false;  // a parsing thread took it
    bool done = false;     // parsed, or not to be parsed
  };

  // record: the pieces parsed alone record their cells. The part outlives this.
  XlsxSheetPieces(ZipPartDevice& part, Settings settings, XlsxCellContext context,
                  SheetRowReader::KeptCells kept, bool record);
  ~XlsxSheetPieces();
  XlsxSheetPieces(const XlsxSheetPieces&) = delete;
  XlsxSheetPieces& operator=(const XlsxSheetPieces&) = delete;

  // The next piece in the part's order; nullptr when keepGoing (asked
  // several times a second while it waits) said stop.
  std::unique_ptr<Piece> next(const std::function<bool()>& keepGoing);
  // The pieces not yet parsed are not parsed alone any more.
  void parseNoMore();
  // The part's text up to the rows (its opening tags, the rows' parent
  // opened last); empty when the part is not cut. Set before the first
  // piece comes.
  const QByteArray& opening() const { return opening_; }

  // Where a piece of text ending at its end may be cut: the start of its
  // last row tag (rowTag "<row" with the part's prefix), -1 when none
  // starts after its first byte.
  static qsizetype lastRowStart(const QByteArray& text, const QByteArray& rowTag);

 private:
  void unpack();
  void parse();
  void parseAlone(Piece& piece) const;
  // Finds the opening tags at the start of text; false when more text is
  // needed (or there is none), refused when the part cannot be cut.
  bool findOpening(const QByteArray& text, bool& refused);
  bool stopped();

  ZipPartDevice& part_;
  Settings settings_;
  XlsxCellContext context_;
  SheetRowReader::KeptCells kept_;
  bool record_;
  QByteArray opening_;
  QByteArray rowTag_;  // "<row", with the part's prefix
  QByteArray closing_;  // closes the rows' parent and the root

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Piece>> cut_;  // cut and not yet taken, in order
  bool stop_ = false;
  bool parseNoMore_ = false;
  std::thread unpacking_;
  std::vector<std::thread> parsing_;
};

}  // namespace mh
