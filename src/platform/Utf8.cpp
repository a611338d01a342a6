// UTF-8 bytes taken as text without a QString in between: files hand over millions of cell texts, and a QString for
// each is most of their cost.
#include "Utf8.h"

#include <QStringDecoder>
#include <bit>
#include <cstring>

namespace mh::utf8 {

namespace {

bool startsWithByteOrderMark(QByteArrayView bytes) {
  return bytes.size() >= 3 && quint8(bytes[0]) == 0xEF && quint8(bytes[1]) == 0xBB && quint8(bytes[2]) == 0xBF;
}

}  // namespace

qsizetype utf16Length(QByteArrayView bytes) {
  const auto* at = reinterpret_cast<const quint8*>(bytes.data());
  const auto* const end = at + bytes.size();
  qsizetype units = 0;
  while (at < end) {
    const quint8 lead = *at;
    if (lead < 0x80) {
      ++at;
      ++units;
      continue;
    }
    // The well-formed sequences of the Unicode standard (table 3-7): the
    // second byte's range depends on the first.
    int length = 0;
    quint8 low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return -1;
    }
    if (end - at < length || at[1] < low || at[1] > high) return -1;
    for (int k = 2; k < length; ++k)
      if (at[k] < 0x80 || at[k] > 0xBF) return -1;
    at += length;
    units += length == 4 ? 2 : 1;
  }
  return units;
}

QString text(QByteArrayView bytes) {
  if (!startsWithByteOrderMark(bytes)) return QString::fromUtf8(bytes);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

qsizetype wellFormedUtf16Length(QByteArrayView bytes) {
  // One unit for each byte but the continuation bytes (10xxxxxx), and one
  // more for each lead of a character past U+FFFF (11110xxx). Millions of
  // cell texts are counted: eight bytes at a time, each byte's top bit
  // standing for the byte after the others are shifted under it.
  constexpr quint64 kTops = 0x8080808080808080ULL;
  const char* at = bytes.data();
  qsizetype left = bytes.size();
  qsizetype units = left;
  for (; left >= 8; at += 8, left -= 8) {
    quint64 w;
    std::memcpy(&w, at, 8);
    const quint64 continuation = w & ~(w << 1) & kTops;
    const quint64 fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & kTops;
    units += std::popcount(fourByteLead) - std::popcount(continuation);
  }
  for (; left > 0; ++at, --left) {
    const auto byte = quint8(*at);
    units += (byte >= 0xF0) - ((byte & 0xC0) == 0x80);
  }
  return units;
}

namespace {

qsizetype appendConverted(QByteArray& out, QByteArrayView bytes) {
  const QString text = QString::fromUtf8(bytes);
  out.append(text.toUtf8());
  return text.size();
}

}  // namespace

qsizetype appendAsRead(QByteArray& out, QByteArrayView bytes) {
  if (startsWithByteOrderMark(bytes)) return appendConverted(out, bytes);
  const qsizetype units = utf16Length(bytes);
  if (units < 0) return appendConverted(out, bytes);
  out.append(bytes);
  return units;
}

qsizetype appendWellFormed(QByteArray& out, QByteArrayView bytes) {
  if (startsWithByteOrderMark(bytes)) return appendConverted(out, bytes);
  out.append(bytes);
  return wellFormedUtf16Length(bytes);
}

}  // namespace mh::utf8
