#pragma once
// Hands a parser the next piece of an XML part as it is unpacked, straight
// into the parser's own buffer.
#include <expat.h>

#include <QIODevice>

namespace mh {

enum class FeedResult { More, Done, Stopped, ParseError, ReadError };

// Stopped when a handler stopped the parser (XML_StopParser).
inline FeedResult FeedExpat(XML_Parser parser, QIODevice& device, int chunk = 64 * 1024) {
  void* buffer = XML_GetBuffer(parser, chunk);
  if (!buffer) return FeedResult::ParseError;
  const qint64 n = device.read(static_cast<char*>(buffer), chunk);
  if (n < 0) return FeedResult::ReadError;
  if (XML_ParseBuffer(parser, int(n), n == 0) != XML_STATUS_OK)
    return XML_GetErrorCode(parser) == XML_ERROR_ABORTED ? FeedResult::Stopped : FeedResult::ParseError;
  return n == 0 ? FeedResult::Done : FeedResult::More;
}

}  // namespace mh
