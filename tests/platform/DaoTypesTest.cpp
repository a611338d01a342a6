// Column types and value conversion: declared types and their roles, dates made ISO, strict numbers, the value
// fitted to its column, identifiers and column definitions.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/DaoError.h"
#include "platform/DaoTypes.h"

using namespace mh::dao;

// maxLength is 0 unless the declared type names a length in parentheses, as in TEXT(250). An empty
// declared type maps to Other.
TEST(DaoTypes, DeclaredTypesKeepTheirRoles) {
  const struct {
    const char* declared;
    ColumnKind kind;
    int maxLength;
  } cases[] = {
      {"TEXT(250) NULL", ColumnKind::Text, 250}, {"TEXT COLLATE NOCASE", ColumnKind::Text, 0},
      {"DATE", ColumnKind::Date, 0},             {"DOUBLE", ColumnKind::Double, 0},
      {"REAL", ColumnKind::Double, 0},           {"INTEGER", ColumnKind::Integer, 0},
      {"BOOLEAN", ColumnKind::Boolean, 0},       {"LONGBINARY", ColumnKind::Binary, 0},
      {"BLOB", ColumnKind::Binary, 0},           {"", ColumnKind::Other, 0},
  };
  for (const auto& c : cases) {
    const ColumnInfo info = describeColumn("x", c.declared);
    EXPECT_EQ(info.kind, c.kind) << c.declared;
    EXPECT_EQ(info.maxLength, c.maxLength) << c.declared;
  }
}

// Surrounding spaces are trimmed, full-width digits and 年月日 are accepted, and a time without
// seconds gains ":00". Impossible dates such as 2023-2-29 or month 13 are refused, as is hour 25.
TEST(DaoTypes, DateTextsBecomeIso) {
  const struct {
    const char* in;
    const char* out;  // nullptr = refused
  } cases[] = {
      {"2024-1-5", "2024-01-05"},
      {"2024/01/05", "2024-01-05"},
      {"2024.1.5", "2024-01-05"},
      {"2024年1月5日", "2024-01-05"},
      {"２０２４年１月５日", "2024-01-05"},
      {"20240105", "2024-01-05"},
      {"2024-01-05 13:45", "2024-01-05 13:45:00"},
      {"2024-01-05T08:09:10", "2024-01-05 08:09:10"},
      {" 2024-2-29 ", "2024-02-29"},
      {"2023-2-29", nullptr},
      {"2024-13-01", nullptr},
      {"abc", nullptr},
      {"2024-01-05 25:00", nullptr},
  };
  for (const auto& c : cases) {
    const auto iso = isoDateText(QString::fromUtf8(c.in));
    if (c.out)
      EXPECT_EQ(iso.value_or("<refused>"), QString::fromUtf8(c.out)) << c.in;
    else
      EXPECT_FALSE(iso.has_value()) << c.in;
  }
}

// Spaces around the number, commas grouping three digits, exponents and a leading dot are
// accepted. Text after the number, an empty string, a second dot, "inf", "nan" and the comma in
// "1,5" are all refused.
TEST(DaoTypes, NumbersParseStrictly) {
  EXPECT_EQ(parseNumber(" 12.5 ").value_or(-1), 12.5);
  EXPECT_EQ(parseNumber("-3").value_or(0), -3);
  EXPECT_EQ(parseNumber("1,234.5").value_or(0), 1234.5);
  EXPECT_EQ(parseNumber("1e3").value_or(0), 1000);
  EXPECT_EQ(parseNumber(".5").value_or(0), 0.5);
  for (const char* bad : {"abc", "1,5", "12abc", "", "1.2.3", "inf", "nan"})
    EXPECT_FALSE(parseNumber(bad).has_value()) << bad;
}

TEST(DaoTypes, ConversionForColumns) {
  const ColumnInfo date = describeColumn("第2列", "DATE");
  const ColumnInfo number = describeColumn("第3列", "DOUBLE");
  const ColumnInfo text = describeColumn("第1列", "TEXT(250) NULL");
  const ColumnInfo integer = describeColumn("字块序号", "INTEGER");
  const ColumnInfo flag = describeColumn("IsBold", "BOOLEAN");

  EXPECT_EQ(convertForColumn("2024年3月1日", date), QVariant("2024-03-01"));
  EXPECT_EQ(convertForColumn(QDate(2024, 3, 1), date), QVariant("2024-03-01"));
  EXPECT_EQ(convertForColumn(QDate(1000, 1, 9), date), QVariant("1000-01-09"));
  EXPECT_EQ(convertForColumn(QDate(9999, 12, 31), date), QVariant("9999-12-31"));
  // Blank text for a date or number column converts to an invalid QVariant, that is, no value. A
  // text column keeps "" as typed.
  EXPECT_FALSE(convertForColumn("  ", date).isValid());
  EXPECT_EQ(convertForColumn("12.50", number), QVariant(12.5));
  EXPECT_EQ(convertForColumn(7, number), QVariant(7.0));
  EXPECT_FALSE(convertForColumn("", number).isValid());
  EXPECT_EQ(convertForColumn("", text), QVariant(QString("")));  // text is stored as typed
  EXPECT_FALSE(convertForColumn(QVariant(), text).isValid());
  // Integers come back as qlonglong, and flags come back as int 1 or 0. The flag may be given as a
  // bool or as the text "False".
  EXPECT_EQ(convertForColumn("12", integer), QVariant(12LL));
  EXPECT_EQ(convertForColumn(true, flag), QVariant(1));
  EXPECT_EQ(convertForColumn("False", flag), QVariant(0));

  // Returns the description of the Error that convertForColumn throws, or "<accepted>" when it
  // throws nothing.
  const auto messageOf = [](const QVariant& v, const ColumnInfo& c) {
    try {
      convertForColumn(v, c);
    } catch (const Error& e) {
      return e.description();
    }
    return QString("<accepted>");
  };
  EXPECT_EQ(messageOf("abc", number), QString("第3列的值“abc”不是数字"));
  EXPECT_EQ(messageOf("明天", date), QString("第2列的值“明天”不是日期"));
  EXPECT_EQ(messageOf("1.5", integer), QString("字块序号的值“1.5”不是整数"));
  // The limit counts characters, not bytes. 251 ASCII letters are refused, while 250 CJK
  // characters are accepted even though they take more bytes in GBK or UTF-8.
  EXPECT_EQ(messageOf(QString(251, 'x'), text), QString("第1列的值超过250个字符"));
  EXPECT_EQ(messageOf(QString(250, QChar(0x4E2D)), text), QString("<accepted>"));
}

TEST(DaoTypes, IdentifiersAndColumnDefinitions) {
  EXPECT_EQ(quoteIdentifier("第1列"), QString("\"第1列\""));
  // An embedded double quote is doubled inside the quotes: a"b becomes "a""b".
  EXPECT_EQ(quoteIdentifier("a\"b"), QString("\"a\"\"b\""));
  // Only the text role gains COLLATE NOCASE; DATE and DOUBLE pass through unchanged.
  EXPECT_EQ(columnDefinition("TEXT(250) NULL"), QString("TEXT(250) NULL COLLATE NOCASE"));
  EXPECT_EQ(columnDefinition("DATE"), QString("DATE"));
  EXPECT_EQ(columnDefinition("DOUBLE"), QString("DOUBLE"));
}
