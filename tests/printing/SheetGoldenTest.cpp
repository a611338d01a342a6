// Where the ink lands on paper, against millimetres worked out by hand from
// the font's own numbers, not from the renderer.

#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "FunctionSinks.h"
#include "PdfInk.h"
#include "PrintingFixture.h"
#include "ScriptedPrintSources.h"
#include "printing/ForwardingSheetSink.h"
#include "printing/ImageSheetSink.h"
#include "printing/PdfSheetSink.h"
#include "printing/PrintRoutine.h"

using namespace mh;
using namespace mh::printing;

namespace {

constexpr double kDpi = 254;  // ten pixels a millimetre

// A 210 x 99 mm bill: a solid glyph at (25.4, 50.3) mm and a black photo
// filling (150.2, 20.7)-(162.7, 33.2) mm, printed through the print routine
// with the printer's offsets.
class SheetGoldenTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    PrintingFixture::SetUp();
    bill.tpl.paperWidth = Distance::fromMm(210);
    bill.tpl.paperHeight = Distance::fromMm(99);
    TemplateBlock glyph = printtest::textBlock(25.4, 50.3, 30, 12);
    glyph.fontFace = QStringLiteral("WenQuanYi Zen Hei");
    glyph.fontPoints = 20;
    bill.tpl.addBlock(glyph);
    // The photo box lies under its block, as high as the block is wide.
    bill.tpl.addBlock(printtest::textBlock(150.2, 15.7, 12.5, 5, QStringLiteral("F/1/p1")));
    TemplateBlock words = printtest::textBlock(20, 80, 170, 8);
    words.fontFace = QStringLiteral("WenQuanYi Zen Hei");
    bill.tpl.addBlock(words);
    record.texts = {QStringLiteral("█"), QString(), QStringLiteral("北京墨衡商贸有限公司 金额 1234567.89")};
  }

  // Prints the record once with the printer's offsets (tenths of a mm) into
  // the sink the factory makes.
  void print(const QString& left, const QString& top, const SheetSinkFactory& sinks) {
    printtest::ScriptedPrintSources sources(record);
    QImage black(50, 50, QImage::Format_RGB32);
    black.fill(Qt::black);
    sources.stored = {{BlockNumber(2), black}};
    PrintRoutine routine(bill, sources);
    routine.setSinkFactory(sinks);
    PrintChoice choice;
    choice.printer = QStringLiteral("Office-Laser");
    choice.offsetLeft = left;
    choice.offsetTop = top;
    routine.setBatchChoice(choice);
    ASSERT_TRUE(routine.printStoredRecord(1, 1).printed());
  }

  // Each ink edge within 0.1 mm of the worked-out millimetres; inkIn gives
  // the ink rectangle (mm) within a rectangle (mm) of the printed sheet.
  void expectInk(const std::function<QRectF(const QRectF&)>& inkIn, double dx, double dy, const char* what) {
    // The full block █ of WenQuanYi Zen Hei (1024 units an em) spans -6..948
    // across and -169..787 about the baseline, which lies 986 units below
    // the line's top. At 20 pt an em is 7.05556 mm: ink from 25.3587 to
    // 31.9319 mm across and from 51.6711 to 58.2582 mm down.
    printtest::expectInkAt(
        inkIn,
        {{QRectF(20, 45, 20, 20), QRectF(QPointF(25.3587, 51.6711), QPointF(31.9319, 58.2582)), "glyph"},
         {QRectF(145, 15, 25, 25), QRectF(QPointF(150.2, 20.7), QPointF(162.7, 33.2)), "rectangle"}},
        QPointF(dx, dy), what);
  }

  BillRecord record;
};

const struct {
  const char *left, *top;
  double dx, dy;
} kOffsets[] = {{"0", "0", 0, 0}, {"30", "20", 3, 2}, {"-25", "-15", -2.5, -1.5}};

TEST_F(SheetGoldenTest, InkLandsAtItsMillimetresInAPicture) {
  for (const auto& o : kOffsets) {
    ImageSheetSink sink(SheetSetup{QString(), 1, QSizeF(210, 99)}, kDpi);
    print(QString::fromLatin1(o.left), QString::fromLatin1(o.top),
          printtest::FunctionSinks([&](const SheetSetup&) { return std::make_unique<ForwardingSheetSink>(sink); }));
    ASSERT_EQ(sink.sheets().size(), 1);
    const QImage sheet = sink.sheets()[0];
    expectInk([&](const QRectF& within) { return printtest::inkMm(sheet, within); }, o.dx, o.dy, o.left);
  }
}

TEST_F(SheetGoldenTest, InkLandsAtItsMillimetresInAPdfAndItsTextReadsBack) {
  for (const auto& o : kOffsets) {
    const QString path = folder.file(QStringLiteral("sheet.pdf"));
    std::unique_ptr<PdfSheetSink> pdf;
    print(QString::fromLatin1(o.left), QString::fromLatin1(o.top), printtest::FunctionSinks([&](const SheetSetup& setup) {
      pdf = std::make_unique<PdfSheetSink>(path, setup);
      return std::make_unique<ForwardingSheetSink>(*pdf);
    }));
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->finish(), QString());
    const printtest::PdfInk ink(path);
    ASSERT_TRUE(ink.valid());
    expectInk([&](const QRectF& within) { return ink(within); }, o.dx, o.dy, o.left);

    // The typed texts come back out of the PDF as text.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) continue;
    QProcess extract;
    extract.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(20000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("北京墨衡商贸有限公司"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1234567.89"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("金额"))) << text.toStdString();
  }
}

}  // namespace
