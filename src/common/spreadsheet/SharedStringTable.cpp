// The shared strings of an .xlsx workbook, read once and kept compactly: one buffer of all their texts, as the part's
// UTF-8, and where each one starts; a cell's text is copied from there as it is, never converted.
#include "SharedStringTable.h"

#include <cstring>
#include <string>

#include "ExpatFeed.h"
#include "SpreadsheetValues.h"
#include "WorkbookReader.h"
#include "platform/Utf8.h"

namespace mh {

namespace {

const char* localName(const char* name) {
  const char* bar = std::strrchr(name, '|');
  return bar ? bar + 1 : name;
}

struct SharedStringsParser {
  XML_Parser parser = nullptr;
  QByteArray& bytes;
  QVector<qsizetype>& starts;
  qint64 chars = 0;
  std::string text;  // the <t> texts of the current entry, UTF-8
  std::string decoded;
  int inEntry = 0;   // depth inside <si>, 0 = outside
  int phonetic = 0;  // depth inside <rPh>
  bool inText = false;
  SharedStringTable::Read result = SharedStringTable::Read::Done;

  void stop(SharedStringTable::Read why) {
    result = why;
    XML_StopParser(parser, XML_FALSE);
  }

  static void XMLCALL onStart(void* self, const char* name, const char**) {
    auto* p = static_cast<SharedStringsParser*>(self);
    const char* tag = localName(name);
    if (p->inEntry == 0) {
      if (std::strcmp(tag, "si") == 0) {
        p->inEntry = 1;
        p->text.clear();
      }
      return;
    }
    ++p->inEntry;
    if (p->phonetic > 0)
      ++p->phonetic;
    else if (std::strcmp(tag, "rPh") == 0)
      p->phonetic = 1;
    else if (std::strcmp(tag, "t") == 0)
      p->inText = true;
  }
  static void XMLCALL onEnd(void* self, const char*) {
    auto* p = static_cast<SharedStringsParser*>(self);
    if (p->inEntry == 0) return;
    p->inText = false;
    if (p->phonetic > 0) --p->phonetic;
    if (--p->inEntry > 0) return;
    if (p->starts.size() > WorkbookLimits::kSharedStrings) return p->stop(SharedStringTable::Read::TooManyStrings);
    // The format's escapes ("_x000D_") are kept decoded: every cell using
    // the string reads it so.
    if (spreadsheet::decodeEscapes(QByteArrayView(p->text.data(), qsizetype(p->text.size())), p->decoded))
      p->text.swap(p->decoded);
    // expat gives well-formed UTF-8 (and so does the decoding); the limit
    // counts UTF-16 units.
    p->chars += utf8::wellFormedUtf16Length(QByteArrayView(p->text.data(), qsizetype(p->text.size())));
    if (p->chars > WorkbookLimits::kSharedChars) return p->stop(SharedStringTable::Read::TooManyChars);
    p->bytes.append(p->text.data(), qsizetype(p->text.size()));
    p->starts.append(p->bytes.size());
  }
  static void XMLCALL onText(void* self, const char* text, int length) {
    auto* p = static_cast<SharedStringsParser*>(self);
    if (!p->inText || p->phonetic > 0) return;
    // An entry longer than all strings may be is refused without keeping it.
    if (qint64(p->text.size()) > WorkbookLimits::kSharedChars * 4)
      return p->stop(SharedStringTable::Read::TooManyChars);
    p->text.append(text, std::size_t(length));
  }
};

}  // namespace

SharedStringTable::Read SharedStringTable::read(QIODevice& part) {
  bytes_.clear();
  starts_ = {0};
  SharedStringsParser p{nullptr, bytes_, starts_};
  p.parser = XML_ParserCreateNS(nullptr, '|');
  if (!p.parser) return Read::Damaged;
  XML_SetUserData(p.parser, &p);
  XML_SetElementHandler(p.parser, &SharedStringsParser::onStart, &SharedStringsParser::onEnd);
  XML_SetCharacterDataHandler(p.parser, &SharedStringsParser::onText);
  FeedResult fed = FeedResult::More;
  while (fed == FeedResult::More) fed = FeedExpat(p.parser, part);
  XML_ParserFree(p.parser);
  if (p.result != Read::Done || fed != FeedResult::Done) {
    bytes_.clear();
    starts_.clear();
    return p.result != Read::Done ? p.result : Read::Damaged;
  }
  bytes_.squeeze();
  starts_.squeeze();
  return Read::Done;
}

}  // namespace mh
