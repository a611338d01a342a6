// UTF-8 taken without a QString, against Qt's own reading of the same bytes.
#include <gtest/gtest.h>

#include <QString>

#include "platform/Utf8.h"

using namespace mh;

namespace {

struct Bytes {
  const char* name;
  QByteArray bytes;
  bool wellFormed;
};

const Bytes kCases[] = {
    {"empty", "", true},
    {"ASCII with spaces", "  a b  ", true},
    {"CJK", "票据", true},
    {"beyond the basic plane", "a\xF0\x9F\x98\x80" "b", true},
    {"highest code point", "\xF4\x8F\xBF\xBF", true},
    {"noncharacter", "\xEF\xBF\xBF", true},
    {"NUL inside", QByteArray("a\0b", 3), true},
    // Longer than the eight bytes counted at once, characters across them.
    {"long, mixed", "票据abc\xF0\x9F\x98\x80" "defgh票\xF0\x9F\x98\x80\xF0\x9F\x98\x80xyz\xF4\x8F\xBF\xBF", true},
    {"long, ASCII", "0123456789abcdefghij", true},
    {"surrogate", "a\xED\xA0\x80" "b", false},
    {"overlong NUL", "a\xC0\x80" "b", false},
    {"overlong three bytes", "\xE0\x80\xAF", false},
    {"past U+10FFFF", "\xF4\x90\x80\x80", false},
    {"cut off", "a\xE7\xA5", false},
    {"cut off before ASCII", "\xE7\xA5'", false},
    {"stray continuation", "a\x80" "b", false},
};

}  // namespace

TEST(Utf8Test, LengthsAndTextsAreWhatQtReadsOfTheSameBytes) {
  for (const Bytes& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString qt = QString::fromUtf8(c.bytes);
    EXPECT_EQ(utf8::utf16Length(c.bytes), c.wellFormed ? qt.size() : -1);
    if (c.wellFormed) {
      EXPECT_EQ(utf8::text(c.bytes), qt);
      EXPECT_EQ(utf8::wellFormedUtf16Length(c.bytes), qt.size());
      QByteArray trusted = "x";
      EXPECT_EQ(utf8::appendWellFormed(trusted, c.bytes), qt.size());
      EXPECT_EQ(trusted, "x" + qt.toUtf8());
    }
    // Kept as Qt read them: broken sequences already U+FFFD, and read back
    // as the same text; the length told is the kept text's.
    QByteArray kept = "x";
    EXPECT_EQ(utf8::appendAsRead(kept, c.bytes), qt.size());
    EXPECT_EQ(kept, "x" + qt.toUtf8());
    EXPECT_GE(utf8::utf16Length(kept), 0);
    EXPECT_EQ(utf8::text(kept.mid(1)), qt);
  }
}

// Qt drops one byte order mark before a text; what is kept after it is a
// character like any other.
TEST(Utf8Test, ALeadingByteOrderMarkIsDroppedOnceAndAKeptOneStaysACharacter) {
  const QByteArray mark = "\xEF\xBB\xBF";
  for (const QByteArray& bytes : {mark + "ab", mark + mark + "ab", mark}) {
    SCOPED_TRACE(bytes.size());
    QByteArray kept;
    EXPECT_EQ(utf8::appendAsRead(kept, bytes), QString::fromUtf8(bytes).size());
    EXPECT_EQ(kept, bytes.mid(3));
    QByteArray trusted;
    utf8::appendWellFormed(trusted, bytes);
    EXPECT_EQ(trusted, kept);
    EXPECT_EQ(utf8::text(kept), QString::fromUtf8(bytes));
  }
  EXPECT_EQ(utf8::text(mark + "ab"), QStringLiteral("\uFEFFab"));
}
