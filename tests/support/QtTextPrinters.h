#pragma once
// Included into every GoogleTest binary (mh_add_gtest), so a failed
// comparison of Qt texts prints the text, not "{ 2-byte object <28-00> }".
// GoogleTest finds these by argument-dependent lookup, hence Qt's namespace.
// A test binary without Qt (one that only reads a program's file) skips them.
#if __has_include(<QString>)
#include <QByteArray>
#include <QString>
#include <ostream>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Bytes that are UTF-8 text print as that text; any other byte (GBK, a
// picture header) as \xNN, so two byte strings that differ show where.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  const bool text = QString::fromUtf8(bytes).toUtf8() == bytes;
  *os << '"';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *os << '\\' << c;
    } else if ((byte >= 0x20 && byte < 0x7F) || (text && byte >= 0x80)) {
      *os << c;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
    }
  }
  *os << '"';
}

QT_END_NAMESPACE

#endif
