// A record printed on a real CUPS PDF queue through the print dialog's choices and offsets, its ink read back
// from the queue's PDF at its millimetre places.
#include <QPrinter>
#include <QPrinterInfo>

#include "PdfInk.h"
#include "PrintingFixture.h"
#include "PrivateCupsQueue.h"
#include "ScriptedPrintSources.h"
#include "printing/PrintDialogController.h"
#include "printing/PrintRoutine.h"

using namespace mh;
using namespace mh::printing;

namespace {

// A record printed on a real CUPS queue through the print routine, the print
// dialog's choices and the printer's remembered offsets, read back from the
// PDF the queue wrote. Runs only where a private scheduler can be started.
class CupsPrintTest : public printtest::PrintingFixture {
 protected:
  void SetUp() override {
    const QString why = printtest::PrivateCupsQueue::unavailableReason();
    if (!why.isEmpty()) GTEST_SKIP() << "no private CUPS queue: " << why.toStdString();
    PrintingFixture::SetUp();
    SetInstalledPrintersForTesting(std::nullopt);  // the queues CUPS really has
    cups = std::make_unique<printtest::PrivateCupsQueue>();
    const QString failure = cups->start();
    ASSERT_EQ(failure, QString());
  }
  void TearDown() override {
    cups.reset();
    PrintingFixture::TearDown();
  }

  std::unique_ptr<printtest::PrivateCupsQueue> cups;
};

// The operator may print; the bill has no page-number block to ask about.
struct EveryRightNoPageNumbers : PrintDialogHost {
  bool allows(ProtectedAction) override { return true; }
  QString askPageNumber() override { return {}; }
};

TEST_F(CupsPrintTest, ARecordPrintedOnAPdfQueueLandsAtItsMillimetrePlaces) {
  TemplateBlock glyph = printtest::textBlock(15, 20, 60, 10);
  glyph.fontFace = QStringLiteral("WenQuanYi Zen Hei");
  glyph.fontPoints = 20;
  bill.tpl.addBlock(glyph);
  TemplateBlock words = printtest::textBlock(70, 50, 100, 10);
  words.fontFace = QStringLiteral("WenQuanYi Zen Hei");
  bill.tpl.addBlock(words);
  BillRecord record;
  record.texts = {QStringLiteral("█"), QStringLiteral("票据金额88.50")};

  printtest::ScriptedPrintSources sources(record);
  PrintRoutine routine(bill, sources);
  const auto printDialog = [&](const SheetContent&, PrintChoice& choice) {
    EveryRightNoPageNumbers host;
    PrintDialogController dialog(bill, host, [](int low, int) { return low; });
    dialog.load();
    const int index = dialog.printers().indexOf(cups->name());
    EXPECT_GE(index, 0) << dialog.printers().join(',').toStdString();
    dialog.choosePrinter(index);
    dialog.editOffset(true, QStringLiteral("50"));    // 5 mm right
    dialog.editOffset(false, QStringLiteral("-20"));  // 2 mm up
    if (dialog.print() != PrintDialogController::PrintStep::Accepted) return false;
    choice = dialog.result();
    return true;
  };

  const PrintOutcome outcome = printtest::printShownRecord(routine, printDialog);
  EXPECT_TRUE(outcome.printed()) << outcome.message.toStdString();
  EXPECT_EQ(dialogs->messages(), QStringList());
  const QStringList pdfs = cups->waitForPdfs(1, 20000);
  ASSERT_EQ(pdfs.size(), 1) << "queue output: " << pdfs.join(',').toStdString() << "\n" << cups->log().toStdString();

  // The sheet starts at the queue's printable corner, as its driver declares it.
  QPrinter queue(QPrinterInfo::printerInfo(cups->name()), QPrinter::HighResolution);
  const QMarginsF corner = queue.pageLayout().minimumMargins();
  const double unitMm = queue.pageLayout().units() == QPageLayout::Millimeter ? 1.0 : 25.4 / 72.0;
  const double dx = corner.left() * unitMm + 5, dy = corner.top() * unitMm - 2;  // offsets 50 and -20

  const printtest::PdfInk ink(pdfs.first());
  ASSERT_TRUE(ink.valid());
  // WenQuanYi Zen Hei's █ at 20 pt (see the golden sheet test): ink from
  // 14.9587 to 21.5319 mm across and 21.3711 to 27.9582 mm down from a block
  // at (15, 20) mm, each edge within 0.1 mm.
  const QRectF want = QRectF(QPointF(14.9587, 21.3711), QPointF(21.5319, 27.9582)).translated(dx, dy);
  const QRectF got = ink(want.adjusted(-3, -3, 3, 3));
  ASSERT_FALSE(got.isNull()) << "the glyph printed no ink\n" << cups->log().toStdString();
  EXPECT_NEAR(got.left(), want.left(), 0.1);
  EXPECT_NEAR(got.right(), want.right(), 0.1);
  EXPECT_NEAR(got.top(), want.top(), 0.1);
  EXPECT_NEAR(got.bottom(), want.bottom(), 0.1);
  EXPECT_FALSE(ink(QRectF(70 + dx, 50 + dy, 100, 10)).isNull()) << "block 2 printed no ink";

  // No text check here: a cups-pdf queue takes PostScript only, so CUPS turns
  // the program's PDF into PostScript and Ghostscript makes a new PDF of it,
  // without the text's Unicode map. The program's own PDFs keep their text
  // (the golden sheet test reads it back).
}

}  // namespace
