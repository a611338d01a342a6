#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include "PrintingFixture.h"
#include "PrivateCupsQueue.h"
#include "printing/PrintDialogController.h"
#include "printing/PrintRoutine.h"

using namespace mh;
using namespace mh::printing;
using printtest::inkBox;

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

TEST_F(CupsPrintTest, ARecordPrintedOnAPdfQueueLandsAtItsMillimetrePlaces) {
  constexpr double kDpi = 254;  // ten pixels a millimetre
  bill.tpl.addBlock(printtest::textBlock(15, 20, 60, 10));
  bill.tpl.addBlock(printtest::textBlock(70, 50, 40, 10));
  BillRecord record;
  record.texts = {QString(), QStringLiteral("票据Ab12"), QStringLiteral("金额88.50")};

  PrintSources sources;
  sources.shownRecord = [&]() { return std::optional<ShownRecord>(ShownRecord{record, false}); };
  PrintRoutine routine(bill, sources);
  PrintChoice chosen;
  routine.setPrintDialog([&](const SheetContent&, PrintChoice& choice) {
    PrintDialogController dialog(bill, {}, {}, [](int low, int) { return low; });
    dialog.load();
    const int index = dialog.printers().indexOf(cups->name());
    EXPECT_GE(index, 0) << dialog.printers().join(',').toStdString();
    dialog.choosePrinter(index);
    dialog.editOffset(true, QStringLiteral("50"));    // 5 mm right
    dialog.editOffset(false, QStringLiteral("-20"));  // 2 mm up
    if (dialog.print() != PrintDialogController::PrintStep::Accepted) return false;
    choice = chosen = dialog.result();
    return true;
  });

  qint16 copies = 1;
  EXPECT_EQ(routine.PrintBill(0, copies), QString());
  EXPECT_EQ(dialogs->messages(), QStringList());
  const QStringList pdfs = cups->waitForPdfs(1, 20000);
  ASSERT_EQ(pdfs.size(), 1) << "queue output: " << pdfs.join(',').toStdString() << "\n" << cups->log().toStdString();

  std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(pdfs.first().toStdString()));
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->pages(), 1);
  std::unique_ptr<poppler::page> page(doc->create_page(0));
  const poppler::image raster = poppler::page_renderer().render_page(page.get(), kDpi, kDpi);
  ASSERT_TRUE(raster.is_valid());
  const QImage paper = QImage(reinterpret_cast<const uchar*>(raster.const_data()), raster.width(), raster.height(),
                              raster.bytes_per_row(), QImage::Format_ARGB32)
                           .copy();

  // The renderer's own drawing of the same sheet is where the ink belongs.
  SheetContent sheet;
  sheet.texts = record.texts;
  sheet.offsetMm = QPointF(5, -2);
  sheet.watermark = chosen.watermark;
  const QImage expected = renderSheet(sheet, kDpi);
  for (int i = 1; i <= bill.tpl.count(); ++i) {
    const QRectF mm = bill.tpl.block(i).rectMm().translated(sheet.offsetMm).adjusted(-3, -3, 3, 3);
    const QRect region = QRectF(mm.topLeft() * 10, mm.size() * 10).toRect();
    const QRect want = inkBox(expected, region), got = inkBox(paper, region);
    ASSERT_FALSE(want.isNull()) << "block " << i;
    ASSERT_FALSE(got.isNull()) << "block " << i << " printed no ink";
    EXPECT_LE(qAbs(got.left() - want.left()), 5) << "block " << i;  // half a millimetre
    EXPECT_LE(qAbs(got.top() - want.top()), 5) << "block " << i;
    EXPECT_LE(qAbs(got.width() - want.width()), 5) << "block " << i;
  }
}

}  // namespace
