// The digests behind the rights rows and the passwords: the text digest's numbers and symbols, a rights row's
// seal, and stored passwords with their prefix, checked at the standard and the older cost.
#include <gtest/gtest.h>

#include <QSet>
#include <sodium.h>

#include "admin/Digests.h"
#include "admin/TextDigest.h"

using namespace mh::admin;

namespace {

// Symbols equal to what they stand for, so the digest shows stage 1 as is.
const QString kPlainSymbols = QStringLiteral(". 0123456789-");

class FastHash : public ::testing::Test {
 protected:
  void SetUp() override { SetPasswordHashCost(MinimumPasswordHashCost()); }
  void TearDown() override { SetPasswordHashCost(StandardPasswordHashCost()); }
};

}  // namespace

TEST(TextDigestTest, NumbersAreWrittenExactlyWithoutTrailingZeros) {
  // multiplier 1.25, addend 0.5: 49 -> 61.75; multiplier 2, addend 0.5: 6 -> 12.5;
  // multiplier 1.5, addend 1.5: 99 -> 150.
  struct Case { int mult; int add; int code; const char* expected; };
  const Case cases[] = {
      {125, 5, 49, "61.75"}, {200, 5, 6, "12.5"}, {150, 15, 99, "150"}, {317, 125, 48, "164.66"},
      {317, 125, 0, "12.5"}, {1, 1, 255, "2.65"},
  };
  for (const Case& c : cases) {
    TextDigest d(c.mult, c.add, kPlainSymbols);
    EXPECT_EQ(d.number(c.code), QString::fromLatin1(c.expected)) << c.mult << " " << c.code;
  }
}

TEST(TextDigestTest, JoinsNumbersAndReplacesEverySymbol) {
  TextDigest plain(125, 5, kPlainSymbols);
  EXPECT_EQ(plain.digest(QString()), QString());
  EXPECT_EQ(plain.digest(QStringLiteral("1")), QStringLiteral("61.75"));  // one character, no separator
  EXPECT_EQ(plain.digest(QStringLiteral("12")), QStringLiteral("61.75. 63"));

  TextDigest mapped(125, 5, QStringLiteral("abcdefghijklm"));
  // "." -> a, " " -> b, digit d -> the (d+3)th symbol.
  EXPECT_EQ(mapped.digest(QStringLiteral("12")), QStringLiteral("idajhabif"));
  // n characters give n - 1 separators, and equal characters equal runs.
  const QString three = mapped.digest(QStringLiteral("1x1"));
  EXPECT_EQ(three.count(QStringLiteral("ab")), 2);
  EXPECT_TRUE(three.startsWith(QStringLiteral("idajh")));
  EXPECT_TRUE(three.endsWith(QStringLiteral("idajh")));
}

TEST(TextDigestTest, DoubleByteCharacterHasNegativeCodeAndOwnSymbol) {
  const QList<int> codes = TextDigest::gbkCodes(QStringLiteral("A中"));
  ASSERT_EQ(codes.size(), 2);
  EXPECT_EQ(codes[0], 65);
  EXPECT_EQ(codes[1], static_cast<qint16>(0xD6D0));  // GBK bytes D6 D0
  TextDigest plain(100, 1, kPlainSymbols);
  EXPECT_TRUE(plain.digest(QStringLiteral("中")).startsWith(QLatin1Char('-')));
}

TEST(ParamDigestTest, SealsSevenDigitIdsDistinctly) {
  const QString a = ParamDigest(QStringLiteral("1234567"));
  EXPECT_EQ(a, ParamDigest(QStringLiteral("1234567")));
  EXPECT_NE(a, ParamDigest(QStringLiteral("1234568")));
  EXPECT_NE(a, QStringLiteral("N"));
  // 7 numbers of the form "ddd.dd" or "ddd.d" joined by 6 separators.
  TextDigest plainSeal(317, 125, kPlainSymbols);
  EXPECT_EQ(a.size(), plainSeal.numbers(QStringLiteral("1234567")).size());
  EXPECT_EQ(plainSeal.numbers(QStringLiteral("10")), QStringLiteral("167.83. 164.66"));
}

TEST_F(FastHash, StoredPasswordRoundTrip) {
  const QString first = MakeStoredPassword(QStringLiteral("  secret9 "));
  const QString second = MakeStoredPassword(QStringLiteral("secret9"));
  EXPECT_NE(first, second);  // fresh prefix and salt every save
  EXPECT_TRUE(first.mid(4).startsWith(QStringLiteral("$argon2id$")));
  for (const QString& stored : {first, second}) {
    EXPECT_TRUE(PasswordMatchesStored(QStringLiteral("secret9"), stored));
    EXPECT_FALSE(PasswordMatchesStored(QStringLiteral("secret8"), stored));
    // Stored trimmed and checked trimmed: blanks around it never decide.
    EXPECT_TRUE(PasswordMatchesStored(QStringLiteral("  secret9 "), stored));
    EXPECT_FALSE(PasswordMatchesStored(QStringLiteral("secret 9"), stored));
    EXPECT_FALSE(PasswordMatchesStored(QString(), stored));
  }
  // The prefix carries nothing; a change from the fifth character on breaks it.
  QString prefixChanged = first;
  prefixChanged.replace(0, 4, QStringLiteral("zzzz"));
  EXPECT_TRUE(PasswordMatchesStored(QStringLiteral("secret9"), prefixChanged));
  QString bodyChanged = first;
  bodyChanged[bodyChanged.size() - 3] = bodyChanged[bodyChanged.size() - 3] == QLatin1Char('A') ? QLatin1Char('B')
                                                                                                 : QLatin1Char('A');
  EXPECT_FALSE(PasswordMatchesStored(QStringLiteral("secret9"), bodyChanged));
  EXPECT_FALSE(PasswordMatchesStored(QStringLiteral("secret9"), first.left(4)));
  EXPECT_FALSE(PasswordMatchesStored(QStringLiteral("secret9"), QStringLiteral("N")));
}

// New digests are made at OWASP's Argon2id minimum of 7 MiB, 5 passes and
// one lane; a digest made by libsodium itself at its heavier "interactive"
// cost (as stored passwords were made before) still proves its password.
TEST(StoredPasswordCostTest, NewDigestsAtTheStandardCostAndOlderOnesStillCheck) {
  SetPasswordHashCost(StandardPasswordHashCost());
  const QString stored = MakeStoredPassword(QStringLiteral("secret9"));
  EXPECT_TRUE(stored.mid(4).startsWith(QStringLiteral("$argon2id$v=19$m=7168,t=5,p=1$"))) << stored.toStdString();

  ASSERT_GE(sodium_init(), 0);
  char older[crypto_pwhash_STRBYTES];
  ASSERT_EQ(crypto_pwhash_str(older, "secret9", 7, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
  const QString olderStored = QStringLiteral("Hq3#") + QString::fromLatin1(older);
  EXPECT_TRUE(olderStored.contains(QStringLiteral("m=65536,t=2,p=1")));
  EXPECT_TRUE(PasswordMatchesStored(QStringLiteral("secret9"), olderStored));
  EXPECT_FALSE(PasswordMatchesStored(QStringLiteral("secret8"), olderStored));
}

TEST(StoredPasswordPrefixTest, FourSymbolsOfTheTable) {
  QSet<QString> seen;
  for (int i = 0; i < 50; ++i) {
    const QString prefix = StoredPasswordPrefix();
    ASSERT_EQ(prefix.size(), 4);
    for (QChar c : prefix) EXPECT_TRUE(QStringLiteral("Hq3#Zr8@Lm").contains(c));
    EXPECT_NE(prefix.at(0), QLatin1Char('H'));  // the first digit of 1000..9999 is never 0
    seen.insert(prefix);
  }
  EXPECT_GT(seen.size(), 10);
}
