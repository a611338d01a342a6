// Reads the cells of a worksheet's XML as expat hands out its elements: the whole part in one go, or one piece of it
// (whole rows cut from the part, parsed after the part's opening tags) while other pieces are parsed elsewhere.
#include "XlsxSheetParser.h"

#include <QDate>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "SharedStringTable.h"
#include "SpreadsheetValues.h"
#include "WorkbookReader.h"

namespace mh {

namespace {

// Names without their prefix: the prefix is the writer's choice. Names are
// short and come millions of times: a plain loop, no call.
const char* localName(const char* name) {
  for (const char* at = name; *at; ++at)
    if (*at == ':') return at + 1;
  return name;
}

// ISO 8601 date text of a t="d" cell as the other dates read.
QString isoCellDate(const QString& text) {
  QString t = text;
  t.replace(u'T', u' ');
  if (t.endsWith(u'Z')) t.chop(1);
  const qsizetype dot = t.indexOf(u'.');
  if (dot > 0) t.truncate(dot);
  if (t.endsWith(QStringLiteral(" 00:00:00"))) t.chop(9);
  return t;
}

// A whole number written in ASCII digits (surrounding blanks allowed); -1
// when it is not one, kTooLarge past any limit.
constexpr qint64 kTooLarge = qint64(1) << 40;
qint64 wholeNumber(const char* text, std::size_t length) {
  std::size_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  while (length > i && text[length - 1] == ' ') --length;
  if (i == length) return -1;
  qint64 n = 0;
  for (; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    if (n < kTooLarge) n = n * 10 + (text[i] - '0');
  }
  return n;
}

// The same of a text ending with its NUL (an attribute's value), read
// without measuring it first.
qint64 wholeNumber(const char* text) {
  while (*text == ' ') ++text;
  if (*text == 0) return -1;
  qint64 n = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (n < kTooLarge) n = n * 10 + (*text - '0');
  while (*text == ' ') ++text;
  return *text == 0 ? n : -1;
}

bool isBlank(const std::string& text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

// Whether a number's text, every character a digit, sign, point or
// exponent, names a number too close to 0 for a double.
bool underflows(const std::string& text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  if (!c || text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double value = strtod_l(text.c_str(), &end, c);
  return end == text.c_str() + text.size() && errno == ERANGE && std::fabs(value) < 1;
}

// A number's text read without a QString when it is plainly written; any
// other spelling goes through Qt's reading.
bool readNumber(const std::string& text, double& number) {
  std::size_t from = 0;
  std::size_t to = text.size();
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (from < to && space(text[from])) ++from;
  while (to > from && space(text[to - 1])) --to;
  bool plain = from < to;
  for (std::size_t i = from; i < to && plain; ++i) {
    const char c = text[i];
    plain = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E';
  }
  if (plain) {
    const auto [end, ec] = std::from_chars(text.data() + from, text.data() + to, number);
    if (ec == std::errc() && end == text.data() + to) return true;
  }
  bool ok = false;
  number = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toDouble(&ok);
  if (ok) return true;
  // A number too small for a double ("1e-400") is 0, as spreadsheet
  // programs read it; one too large stays no number.
  if (!underflows(std::string(text, from, to - from))) return false;
  number = 0;
  return true;
}

}  // namespace

void XlsxSheetParser::keepCell(const XlsxCellContext& context, const RecordedSheet::Cell& raw, SheetRow& row) {
  using Kind = SheetCell::Kind;
  // Texts come from expat, which gives well-formed UTF-8 only.
  const QByteArrayView bytes(raw.text, qsizetype(raw.textLength));
  switch (raw.type) {
    case 's':
      row.addWellFormedCell(raw.column, Kind::Text, context.shared->utf8At(raw.shared));
      return;
    case 'i': {
      // Shared strings are decoded once, as the table is read.
      std::string decoded;
      if (spreadsheet::decodeEscapes(bytes, decoded))
        row.addWellFormedCell(raw.column, Kind::Text, QByteArrayView(decoded.data(), qsizetype(decoded.size())));
      else
        row.addWellFormedCell(raw.column, Kind::Text, bytes);
      return;
    }
    case 'b':
      row.addCell(raw.column, Kind::Boolean, wholeNumber(raw.text, raw.textLength) == 1 ? "TRUE" : "FALSE");
      return;
    case 'e':
      row.addWellFormedCell(raw.column, Kind::Error, bytes);
      return;
    case 'd': {
      const QByteArray date = isoCellDate(QString::fromUtf8(bytes).trimmed()).toUtf8();
      row.addCell(raw.column, spreadsheet::hasYearPastLastDay(date) ? Kind::DatePastLastDay : Kind::Date, date);
      return;
    }
    default: {
      const QVector<bool>& dates = *context.dateStyles;
      if (std::isfinite(raw.number) && raw.style >= 0 && raw.style < dates.size() && dates[raw.style]) {
        char date[spreadsheet::kSerialDateBytes];
        if (const int length = spreadsheet::writeSerialDate(raw.number, context.date1904, date)) {
          row.addCell(raw.column, Kind::Date, QByteArrayView(date, length));
          return;
        }
        if (spreadsheet::isPastLastDay(raw.number, context.date1904)) {
          char number[spreadsheet::kNumberTextBytes];
          row.addCell(raw.column, Kind::DatePastLastDay,
                      QByteArrayView(number, spreadsheet::writeNumberText(raw.number, number)));
          return;
        }
      }
      // A number kept with its own text: a refusal quotes what the cell holds.
      row.addCell(raw.column, Kind::Number, raw.type == 'N' ? bytes.trimmed() : QByteArrayView(), raw.number);
    }
  }
}

XlsxSheetParser::XlsxSheetParser(XlsxCellContext context, Keep keep, RecordedSheet* record)
    : context_(context), keep_(keep), record_(record) {
  parser_ = XML_ParserCreate(nullptr);
  if (!parser_) return;
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &XlsxSheetParser::onStart, &XlsxSheetParser::onEnd);
  XML_SetCharacterDataHandler(parser_, &XlsxSheetParser::onText);
}

XlsxSheetParser::~XlsxSheetParser() {
  if (parser_) XML_ParserFree(parser_);
}

bool XlsxSheetParser::parse(const char* data, qsizetype length, bool final) {
  // expat takes an int length: long texts go in steps.
  constexpr qsizetype kStep = qsizetype(1) << 30;
  do {
    const qsizetype n = std::min(length, kStep);
    if (XML_Parse(parser_, data, int(n), final && n == length) != XML_STATUS_OK) {
      placeBrokenXml();
      return false;
    }
    data += n;
    length -= n;
  } while (length > 0);
  return failure_ == Failure::None;
}

void XMLCALL XlsxSheetParser::onStart(void* self, const char* name, const char** attrs) {
  auto* p = static_cast<XlsxSheetParser*>(self);
  ++p->depth_;
  p->start(localName(name), attrs);
}

void XMLCALL XlsxSheetParser::onEnd(void* self, const char* name) {
  auto* p = static_cast<XlsxSheetParser*>(self);
  --p->depth_;
  p->end(localName(name));
}

void XMLCALL XlsxSheetParser::onText(void* self, const char* text, int length) {
  auto* p = static_cast<XlsxSheetParser*>(self);
  if (p->place_ != Place::Value && p->place_ != Place::InlineText) return;
  if (qint64(p->value_.size()) + length > WorkbookLimits::kCellBytes) return p->fail(Failure::CellBytes);
  p->value_.append(text, std::size_t(length));
}

void XlsxSheetParser::fail(Failure why) {
  if (failure_ == Failure::None) failure_ = why;
  XML_StopParser(parser_, XML_FALSE);
}

void XlsxSheetParser::failOrder(int row, int before) {
  if (failure_ != Failure::None) return;
  building_.row = row;
  rowBefore_ = before;
  fail(Failure::RowOrder);
}

void XlsxSheetParser::start(const char* tag, const char** attrs) {
  switch (place_) {
    case Place::Outside:
      // Rows and cells count only inside the sheet's data: a row anywhere
      // else (in the sheet's properties, say) is no row of the sheet.
      if (sheetDataDepth_ == 0) {
        if (std::strcmp(tag, "sheetData") == 0) sheetDataDepth_ = depth_;
      } else if (std::strcmp(tag, "row") == 0) {
        startRow(attrs);
      } else if (std::strcmp(tag, "c") == 0) {
        startCell(attrs);
      }
      return;
    case Place::Cell:
      if (std::strcmp(tag, "v") == 0) {
        value_.clear();
        hasValue_ = true;
        place_ = Place::Value;
      } else if (std::strcmp(tag, "is") == 0) {
        value_.clear();
        hasValue_ = true;
        place_ = Place::Inline;
      } else {
        skip(Place::Cell);
      }
      return;
    case Place::Inline:
      if (std::strcmp(tag, "t") == 0) {
        textReturn_ = Place::Inline;
        place_ = Place::InlineText;
      } else if (std::strcmp(tag, "r") == 0) {
        place_ = Place::InlineRun;
      } else {
        skip(Place::Inline);
      }
      return;
    case Place::InlineRun:
      if (std::strcmp(tag, "t") == 0) {
        textReturn_ = Place::InlineRun;
        place_ = Place::InlineText;
      } else {
        skip(Place::InlineRun);
      }
      return;
    case Place::Value:
    case Place::InlineText:
      fail(Failure::Value);  // a text element holds text only
      return;
    case Place::Skipped:
      ++skipDepth_;
      return;
  }
}

void XlsxSheetParser::end(const char* tag) {
  switch (place_) {
    case Place::Outside:
      if (inRow_ && std::strcmp(tag, "row") == 0)
        endRow();
      else if (depth_ + 1 == sheetDataDepth_)
        sheetDataDepth_ = 0;  // the sheet's data closed
      return;
    case Place::Skipped:
      if (--skipDepth_ == 0) place_ = skipReturn_;
      return;
    case Place::Value:
      place_ = Place::Cell;
      return;
    case Place::InlineText:
      place_ = textReturn_;
      return;
    case Place::InlineRun:
      place_ = Place::Inline;
      return;
    case Place::Inline:
      place_ = Place::Cell;
      return;
    case Place::Cell:
      place_ = Place::Outside;
      endCell();
      return;
  }
}

void XlsxSheetParser::skip(Place back) {
  skipReturn_ = back;
  skipDepth_ = 1;
  place_ = Place::Skipped;
}

void XlsxSheetParser::startRow(const char** attrs) {
  if (inRow_) return fail(Failure::Damaged);
  qint64 number = lastRow_ + 1;
  rowNumbered_ = false;
  for (; attrs[0]; attrs += 2)
    if (attrs[0][0] == 'r' && attrs[0][1] == 0) {
      number = wholeNumber(attrs[1]);
      rowNumbered_ = true;
    }
  if (number < 1) return fail(Failure::Damaged);
  if (number > WorkbookLimits::kRows) return fail(Failure::Rows);
  if (number <= lastRow_) return failOrder(int(number), lastRow_);  // rows come in order
  beginRow(int(number));
}

void XlsxSheetParser::beginRow(int number) {
  inRow_ = true;
  lastRow_ = number;
  building_.start(number);
  keepRow_ = keep_.row(number);
  if (firstRow_ == 0) {
    firstRow_ = number;
    numberedFromBefore_ = !rowNumbered_;
  }
  column_ = 0;
}

void XlsxSheetParser::endRow() {
  inRow_ = false;
  if (building_.lastColumn == 0) return;  // no value: not a used row
  if (ready_ == rows_.size()) rows_.append(SheetRow{});
  std::swap(rows_[ready_++], building_);
}

void XlsxSheetParser::startCell(const char** attrs) {
  if (!inRow_) return fail(Failure::Damaged);
  const char* ref = nullptr;
  const char* t = nullptr;
  const char* s = nullptr;
  for (; attrs[0]; attrs += 2) {
    const char* a = attrs[0];
    if (a[0] != 0 && a[1] == 0) {
      if (a[0] == 'r')
        ref = attrs[1];
      else if (a[0] == 't')
        t = attrs[1];
      else if (a[0] == 's')
        s = attrs[1];
    }
  }
  qint64 column = column_ + 1;
  if (ref && *ref) {
    // "BC12": letters, then the row's digits.
    column = 0;
    const char* p = ref;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p)
      if (column < kTooLarge) column = column * 26 + ((*p | 0x20) - 'a' + 1);
    if (column == 0) return fail(Failure::Damaged);
    const qint64 row = wholeNumber(p);
    if (row < 1) return fail(Failure::Damaged);
    if (row > WorkbookLimits::kRows) return fail(Failure::Rows);
    if (row != building_.row) {
      // A row written without its number takes the one its first cell gives.
      if (rowNumbered_ || column_ != 0) return fail(Failure::Damaged);
      if (row < building_.row) return failOrder(int(row), building_.row - 1);
      beginRow(int(row));
    }
  }
  if (column > WorkbookLimits::kColumns) {
    column_ = WorkbookLimits::kColumns + 1;
    return fail(Failure::Columns);
  }
  if (column <= column_) return fail(Failure::Damaged);  // cells come left to right
  column_ = int(column);
  const auto is = [t](const char* v) { return std::strcmp(t, v) == 0; };
  type_ = !t || !*t || is("n")           ? 'n'
          : is("s")                      ? 's'
          : is("inlineStr") || is("str") ? 'i'
          : is("b")                      ? 'b'
          : is("e")                      ? 'e'
          : is("d")                      ? 'd'
                                         : '?';
  style_ = s ? int(std::min<qint64>(wholeNumber(s), INT_MAX)) : 0;
  hasValue_ = false;
  value_.clear();
  place_ = Place::Cell;
}

void XlsxSheetParser::endCell() {
  if (!hasValue_ || type_ == '?') return;
  const bool keep = keepRow_ && keep_.cell(building_.row, column_);
  // An empty value is an empty cell (a formula's empty text excepted), as
  // spreadsheet programs read it.
  if (type_ != 'i' && isBlank(value_)) return;
  // Values that tell a damaged file are checked in every cell; the text
  // is made only for the cells kept.
  qint64 shared = -1;
  double number = 0;
  char type = type_;
  if (type_ == 's') {
    shared = wholeNumber(value_.data(), value_.size());
    if (shared < 0 || shared >= context_.shared->size()) return fail(Failure::Value);
  } else if (type_ == 'n') {
    // A value no finite number reads as ("1e400", "Infinity", "NaN", "1,5")
    // is no number: the cell goes on as one that is not finite, with its own
    // text, and the import refuses it quoting that text.
    if (!readNumber(value_, number) || !std::isfinite(number)) number = std::numeric_limits<double>::quiet_NaN();
    // A number whose whole part needs more digits than a number column
    // keeps (or none at all) goes on with the text it was written as.
    if (!(std::fabs(number) < 1e15)) type = 'N';
  }
  if (++cells_ > WorkbookLimits::kCells) return fail(Failure::Cells);
  building_.lastColumn = column_;
  const RecordedSheet::Cell raw{column_, type, shared, number, style_, value_.data(), value_.size()};
  if (record_) record_->addCell(building_.row, raw);
  if (keep) keepCell(context_, raw, building_);
}

}  // namespace mh
