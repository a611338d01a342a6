// Cuts a worksheet part into pieces of whole rows as it is unpacked and parses each piece on one of several
// threads, so that unpacking and parsing a long sheet share the machine's cores.
#include "XlsxSheetPieces.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace mh {

namespace {

constexpr qsizetype kReadBytes = 256 * 1024;
// The opening tags are looked for this far; a part whose rows start later
// is not cut.
constexpr qsizetype kOpeningMost = qsizetype(4) << 20;
// A piece with no row starting after its first byte grows to this many
// times its length before the part is left to one parser.
constexpr qsizetype kLongestPiece = 4;
// A piece records its cells in small chunks: it holds a few thousand rows.
constexpr std::size_t kPieceRecordChunk = 64 * 1024;

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || quint8(c) >= 0x80;
}

// What may follow a tag's name in a start tag.
bool endsTagName(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/'; }

// Whether text holds "<!" or "<?" (a comment, CDATA section, document type
// or processing instruction): found by the rarer second character.
bool holdsMarkupDeclaration(const char* text, std::size_t size) {
  for (const char mark : {'!', '?'}) {
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, mark, size - std::size_t(at - text))));
         ++at)
      if (at > text && at[-1] == '<') return true;
  }
  return false;
}

}  // namespace

int XlsxSheetPieces::defaultParsers() {
  // One core unpacks; the parsers take the others, a few at most.
  return std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 4);
}

XlsxSheetPieces::XlsxSheetPieces(ZipPartDevice& part, Settings settings, XlsxCellContext context,
                                 SheetRowReader::KeptCells kept, bool record)
    : part_(part), settings_(settings), context_(context), kept_(kept), record_(record) {
  unpacking_ = std::thread([this] { unpack(); });
  for (int i = 0; i < std::max(1, settings_.parsers); ++i) parsing_.emplace_back([this] { parse(); });
}

XlsxSheetPieces::~XlsxSheetPieces() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  unpacking_.join();
  for (std::thread& t : parsing_) t.join();
}

bool XlsxSheetPieces::stopped() {
  std::lock_guard lock(mutex_);
  return stop_;
}

qsizetype XlsxSheetPieces::lastRowStart(const QByteArray& text, const QByteArray& rowTag) {
  const std::string_view all(text.constData(), std::size_t(text.size()));
  const std::string_view tag(rowTag.constData(), std::size_t(rowTag.size()));
  std::size_t at = all.size();
  while (at > 0) {
    at = all.rfind(tag, at - 1);
    if (at == std::string_view::npos || at == 0) return -1;
    const std::size_t after = at + tag.size();
    if (after < all.size() && endsTagName(all[after])) return qsizetype(at);
  }
  return -1;
}

bool XlsxSheetPieces::findOpening(const QByteArray& text, bool& refused) {
  refused = false;
  const std::string_view all(text.constData(), std::size_t(text.size()));
  for (std::size_t at = all.find("sheetData"); at != std::string_view::npos; at = all.find("sheetData", at + 1)) {
    // "<sheetData" or "<prefix:sheetData", then the end of the name.
    std::size_t start = at;
    QByteArray prefix;
    if (start > 0 && all[start - 1] == ':') {
      std::size_t p = start - 1;
      while (p > 0 && isNameChar(all[p - 1])) --p;
      prefix = QByteArray(all.data() + p, qsizetype(start - p));
      start = p;
    }
    const std::size_t after = at + 9;
    if (start == 0 || all[start - 1] != '<' || after >= all.size() || !endsTagName(all[after])) continue;
    const std::size_t close = all.find('>', after);
    if (close == std::string_view::npos) return false;
    // No rows to cut; a document type (which may declare entities),
    // comment or processing instruction before the rows is read serially.
    if (all[close - 1] == '/') return refused = true;
    const QByteArray opening = text.left(qsizetype(close + 1));
    const qsizetype declaration = opening.indexOf("<?");
    if (opening.contains("<!") || opening.indexOf("<?", declaration + 1) >= 0 || declaration > 3)
      return refused = true;
    // The root: the first start tag.
    qsizetype root = opening.indexOf('<', declaration < 0 ? 0 : opening.indexOf("?>") + 2);
    qsizetype rootEnd = root + 1;
    while (rootEnd < opening.size() && !endsTagName(opening[rootEnd])) ++rootEnd;
    if (root < 0 || rootEnd == root + 1) return refused = true;
    opening_ = opening;
    rowTag_ = '<' + prefix + "row";
    closing_ = "</" + prefix + "sheetData></" + opening.mid(root + 1, rootEnd - root - 1) + '>';
    return true;
  }
  return false;
}

void XlsxSheetPieces::unpack() {
  // The part is unpacked straight into the text of the piece being cut;
  // only the start of a row cut off moves on to the next piece.
  QByteArray buffer;
  bool end = false;
  bool failed = false;
  // Reads until buffer holds want bytes or the part ends; false when stopped.
  const qsizetype step = std::min(kReadBytes, settings_.pieceBytes);
  const auto fill = [&](qsizetype want) {
    if (buffer.capacity() < want + step) buffer.reserve(want + step);
    while (!end && !failed && buffer.size() < want) {
      if (stopped()) return false;
      const qsizetype had = buffer.size();
      buffer.resize(had + step);
      const qint64 n = part_.read(buffer.data() + had, step);
      buffer.resize(had + std::max<qint64>(n, 0));
      if (n < 0 || part_.failed()) failed = true;
      if (n == 0) end = true;
    }
    return true;
  };
  bool cutting = false;
  for (qsizetype want = step;; want *= 2) {
    if (!fill(want)) return;
    bool refused = false;
    if (findOpening(buffer, refused)) {
      buffer.remove(0, opening_.size());
      cutting = true;
      break;
    }
    if (refused || end || failed || want >= kOpeningMost) break;
  }
  for (;;) {
    // A piece ends before the last row that starts in it; it grows when
    // none does, up to a few pieces' length (then the rest goes to one parser).
    qsizetype cut = -1;
    for (qsizetype want = settings_.pieceBytes;; want *= 2) {
      if (!fill(want)) return;
      if (end || failed || !cutting) break;
      cut = lastRowStart(buffer, rowTag_);
      if (cut > 0) break;
      if (want >= kLongestPiece * settings_.pieceBytes) {
        cutting = false;
        break;
      }
    }
    auto piece = std::make_unique<Piece>();
    piece->last = end || failed;
    piece->readFailed = failed;
    if (piece->last || !cutting) cut = buffer.size();
    QByteArray rest;
    rest.reserve(settings_.pieceBytes + step);
    rest.append(buffer.constData() + cut, buffer.size() - cut);
    buffer.truncate(cut);
    piece->text = std::move(buffer);
    buffer = std::move(rest);
    // A "<" that starts no tag (in a comment, CDATA section or processing
    // instruction) may be a "<row" that is none: cuts are trusted no more.
    if (cutting && holdsMarkupDeclaration(piece->text.constData(), std::size_t(piece->text.size()))) cutting = false;
    piece->serial = !cutting;
    const bool last = piece->last;
    {
      std::unique_lock lock(mutex_);
      const std::size_t ahead = std::size_t(std::max(1, settings_.parsers)) + 1;
      changed_.wait(lock, [&] { return stop_ || cut_.size() < ahead; });
      if (stop_) return;
      cut_.push_back(std::move(piece));
    }
    changed_.notify_all();
    if (last) return;
  }
}

void XlsxSheetPieces::parse() {
  std::unique_lock lock(mutex_);
  for (;;) {
    Piece* piece = nullptr;
    changed_.wait(lock, [&] {
      if (stop_) return true;
      for (const auto& p : cut_)
        if (!p->claimed) {
          piece = p.get();
          return true;
        }
      return false;
    });
    if (stop_) return;
    piece->claimed = true;
    const bool alone = !piece->serial && !parseNoMore_;
    lock.unlock();
    if (alone) parseAlone(*piece);
    lock.lock();
    piece->done = true;
    changed_.notify_all();
  }
}

void XlsxSheetPieces::parseAlone(Piece& piece) const {
  if (record_) piece.record = std::make_unique<RecordedSheet>(kPieceRecordChunk);
  piece.parser = std::make_unique<XlsxSheetParser>(context_, kept_, piece.record.get());
  XlsxSheetParser& parser = *piece.parser;
  if (!parser.created() || !parser.parse(opening_.constData(), opening_.size(), false)) return;
  const int depth = parser.depth();
  // A part whose unpacking failed was not read to its end: no end is parsed.
  piece.parsedWell = parser.parse(piece.text.constData(), piece.text.size(), piece.last && !piece.readFailed);
  if (piece.parsedWell && piece.last) {
    parser.finish();
    piece.endsBetweenRows = true;
  } else if (piece.parsedWell) {
    // Closing the rows' parent and the root must end the text well: a
    // piece ending inside a tag or element was not cut between rows.
    piece.endsBetweenRows =
        parser.betweenRows(depth) && parser.parse(closing_.constData(), closing_.size(), true);
  }
  parser.releaseExpat();
}

std::unique_ptr<XlsxSheetPieces::Piece> XlsxSheetPieces::next(const std::function<bool()>& keepGoing) {
  if (keepGoing && !keepGoing()) return nullptr;
  std::unique_lock lock(mutex_);
  while (cut_.empty() || !cut_.front()->done) {
    if (changed_.wait_for(lock, std::chrono::milliseconds(50)) == std::cv_status::timeout && keepGoing) {
      lock.unlock();
      const bool go = keepGoing();
      lock.lock();
      if (!go) return nullptr;
    }
  }
  std::unique_ptr<Piece> piece = std::move(cut_.front());
  cut_.pop_front();
  lock.unlock();
  changed_.notify_all();
  return piece;
}

void XlsxSheetPieces::parseNoMore() {
  std::lock_guard lock(mutex_);
  parseNoMore_ = true;
}

}  // namespace mh
