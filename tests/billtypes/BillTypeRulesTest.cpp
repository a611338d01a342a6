// Code checks, part names and the background size rule: the pure parts of
// the bill-type wizard.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "billtypes/BackgroundPicture.h"
#include "billtypes/BillCodeRules.h"
#include "billtypes/PartNameEditor.h"

using namespace mh::billtypes;

TEST(BillCodeRules, AcceptsOrdinaryCodesAndRefusesOnesThatEscapeAFileName) {
  EXPECT_EQ(BracketsToParens(QStringLiteral("A[1]")), QStringLiteral("A(1)"));
  for (const QString& good :
       {QStringLiteral("01"), QStringLiteral("A(1)"), QStringLiteral("工行-支票 2"), QStringLiteral("x.y")})
    EXPECT_TRUE(BillCodeRefusal(good).isEmpty()) << good.toStdString();
  for (const QString& bad : {QStringLiteral("a/b"), QStringLiteral("..\\x"), QStringLiteral(".."),
                             QStringLiteral("a'b"), QStringLiteral("a\"b"), QStringLiteral("a\tb"),
                             QStringLiteral("a:b"), QStringLiteral("a|b"), QString(300, QLatin1Char('x'))})
    EXPECT_FALSE(BillCodeRefusal(bad).isEmpty()) << bad.toStdString();
  // A category code is also an INI key and the head of every bill code.
  for (const QString& bad : {QStringLiteral("a="), QStringLiteral("[a"), QStringLiteral("a-"), QStringLiteral(";")})
    EXPECT_FALSE(CategoryCodeRefusal(bad).isEmpty()) << bad.toStdString();
  EXPECT_TRUE(CategoryCodeRefusal(QStringLiteral("01")).isEmpty());

  // Characters that show nothing or turn the text around make a code look
  // like another one.
  for (const QString& bad : {QStringLiteral("01-\u202Eabc"), QStringLiteral("A\u200Bb"), QStringLiteral("\uFEFF1"),
                             QStringLiteral("A\u2066b"), QStringLiteral("A\u200Db"), QStringLiteral("A\u2028b"),
                             QString(QChar(0xD83D)) + QStringLiteral("x")}) {
    EXPECT_FALSE(BillCodeRefusal(bad).isEmpty()) << bad.toStdString();
    EXPECT_FALSE(ImportedBillCodeRefusal(QStringLiteral("01-") + bad).isEmpty()) << bad.toStdString();
  }
  EXPECT_TRUE(BillCodeRefusal(QStringLiteral("发票😀")).isEmpty());
}

TEST(BillCodeRules, ImportedCodesNeedACategoryAndASafeRest) {
  EXPECT_TRUE(ImportedBillCodeRefusal(QStringLiteral("01-A(1)")).isEmpty());
  EXPECT_TRUE(ImportedBillCodeRefusal(QStringLiteral("A-7")).isEmpty());
  for (const QString& bad : {QStringLiteral("01-../../x"), QStringLiteral("01-"), QStringLiteral("0123"),
                             QStringLiteral("01-a/b"), QStringLiteral("=1-x")})
    EXPECT_FALSE(ImportedBillCodeRefusal(bad).isEmpty()) << bad.toStdString();
  EXPECT_EQ(CategoryCodeOfLine(QStringLiteral("01=支票")), QStringLiteral("01"));
  EXPECT_EQ(ComposeBillCode(QStringLiteral("01"), QStringLiteral(" A(1) ")), QStringLiteral("01-A(1)"));
}

TEST(PartNameEditor, ProposesConfirmsAndKeepsAsTheButtonsSay) {
  PartNameEditor editor;
  editor.reset();
  editor.propose(3);
  editor.texts[4] = QStringLiteral("typed into a disabled box");
  editor.confirm();
  EXPECT_EQ(editor.result, QStringLiteral("第壹联 \r\n第贰联 \r\n第叁联 "));
  EXPECT_EQ(editor.nextBoxAfter(1), 2);
  EXPECT_EQ(editor.nextBoxAfter(2), -1);

  editor.reset();
  editor.presetStored(QStringLiteral("存根\r\n记账"));
  EXPECT_EQ(editor.partsInUse(), 2);
  editor.keep();
  EXPECT_EQ(editor.result, QStringLiteral("存根\r\n记账"));
  editor.makeSinglePart();
  EXPECT_TRUE(editor.result.isEmpty());
}

TEST(BackgroundPicture, PaperSizeSetsThePixelsOfTheStoredPicture) {
  const auto res = mh::Resolution::uniform(96);
  EXPECT_EQ(MillimetreTextX(800, res), QStringLiteral("211.6667"));
  EXPECT_EQ(MillimetreTextY(600, res), QStringLiteral("158.75"));
  EXPECT_EQ(RequiredPixelsX(175, res), 661);
  EXPECT_EQ(RequiredPixelsY(85, res), 321);
  EXPECT_EQ(RequiredPixelsX(210, res), 794);
  EXPECT_EQ(RequiredPixelsY(297, res), 1123);
  // A scan whose two resolutions differ: across by the one, down by the other
  // (100 mm is 393.70 pixels at 100 dpi and 1181.10 at 300 dpi).
  const mh::Resolution scan{100, 300};
  EXPECT_EQ(RequiredPixelsX(100, scan), 394);
  EXPECT_EQ(RequiredPixelsY(100, scan), 1181);
  EXPECT_NEAR(MillimetreTextY(1181, scan).toDouble(), 99.99133, 1e-4);  // 1181 / 300 x 25.4

  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // Stretched, aspect not kept, and always BMP, also at its own size.
  for (const QSize size : {QSize(661, 321), QSize(800, 600)}) {
    const QByteArray bmp = StretchedBmp(picture, size);
    ASSERT_TRUE(bmp.startsWith("BM"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(bmp, "BMP"));
    EXPECT_EQ(back.size(), size);
  }
}
