// GBK text: round trips, characters GBK cannot hold, broken bytes and cuts that never split a character.
#include <gtest/gtest.h>

#include "platform/Gbk.h"

using namespace mh;

TEST(Gbk, RoundTripsChineseAndAscii) {
  const QString text = "墨衡票印通 Set.ini 壹佰元整";
  const QByteArray bytes = gbk::encode(text);
  EXPECT_EQ(bytes.size(), 5 * 2 + 9 + 4 * 2);
  EXPECT_EQ(gbk::decode(bytes), text);
}

TEST(Gbk, UnencodableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(gbk::encode(QString::fromUtf8("a\xF0\x9F\x98\x80" "b")), "a?b");
}

TEST(Gbk, BrokenBytesDecodeToReplacementCharacters) {
  const QString s = gbk::decode(QByteArray("ab\xD6", 3));  // a cut-off double-byte character
  EXPECT_TRUE(s.startsWith("ab"));
  EXPECT_EQ(s.back(), QChar(0xFFFD));
}

TEST(Gbk, CutsNeverSplitACharacter) {
  const QByteArray zh = gbk::encode("中文字");  // 6 bytes
  EXPECT_EQ(gbk::cutAtCharacter(zh, 5), gbk::encode("中文"));
  EXPECT_EQ(gbk::cutAtCharacter(zh, 6), zh);
  EXPECT_EQ(gbk::cutAtCharacter("a" + zh, 2), "a");
  EXPECT_EQ(gbk::cutAtCharacter(zh, 0), "");
}
