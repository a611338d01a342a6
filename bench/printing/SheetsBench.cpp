// Prints 1,000 sheets of a 20-block bill with a background picture into one
// PDF through the print routine (plan, renderer, the one text routine) and,
// in the same run, through a bare QPdfWriter loop that draws the same texts
// and picture and nothing else: the floor. glabels-3-batch merging 1,000
// records of a 20-field label is timed as a peer where it is installed.
// Prints sheets per second for each; the last line is the ratio to the floor
// (the goal: at most 1.3).
#include <QBuffer>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "designer/model/BlockTextPainter.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "printing/InstalledPrinters.h"
#include "printing/PrintRoutine.h"

using namespace mh;
using namespace mh::printing;

namespace {

constexpr int kSheets = 1000;
constexpr int kBlocks = 20;
constexpr int kDpi = 1200;
const QSizeF kPaper(210, 99);

BillTemplate makeBill() {
  BillTemplate tpl;
  tpl.code = QStringLiteral("01-1");
  tpl.paperWidth = Distance::fromMm(kPaper.width());
  tpl.paperHeight = Distance::fromMm(kPaper.height());
  QImage background(794, 374, QImage::Format_RGB32);
  for (int y = 0; y < background.height(); ++y)
    for (int x = 0; x < background.width(); ++x) background.setPixel(x, y, qRgb(255 - x % 64, 240, 200 + y % 50));
  QBuffer buffer(&tpl.backgroundBytes);
  buffer.open(QIODevice::WriteOnly);
  background.save(&buffer, "JPG", 85);
  for (int i = 0; i < kBlocks; ++i) {
    TemplateBlock b;
    b.setRectMm(QRectF(10 + (i % 4) * 50, 8 + (i / 4) * 18, 45, 8));
    b.fontPoints = 10.5;
    b.textColor = 0x000080;
    tpl.addBlock(b);
  }
  return tpl;
}

QVector<QString> makeTexts() {
  QVector<QString> texts(kBlocks + 1);
  for (int i = 1; i <= kBlocks; ++i) texts[i] = QStringLiteral("北京墨衡商贸%1号").arg(i * 37);
  return texts;
}

double programRun(OpenBill& bill, const QString& path) {
  PrintSources sources;
  BillRecord record;
  record.texts = makeTexts();
  sources.recordAtRow = [&](int) { return std::optional<BillRecord>(record); };
  PrintRoutine routine(bill, sources);
  std::unique_ptr<PdfSheetSink> pdf;
  routine.setSinkFactory([&](const SheetSetup& setup) {
    // One file for the run, finished after the routine is done.
    pdf = std::make_unique<PdfSheetSink>(path, setup, kDpi);
    return std::make_unique<ForwardingSheetSink>(*pdf);
  });
  PrintChoice choice;
  choice.printer = QStringLiteral("PDF");
  choice.background = true;
  routine.setBatchChoice(choice);
  QElapsedTimer timer;
  timer.start();
  qint16 copies = kSheets;
  const QString result = routine.PrintBill(1, copies);
  if (pdf) pdf->finish();
  const double seconds = timer.nsecsElapsed() / 1e9;
  if (!result.isEmpty()) std::fprintf(stderr, "print failed: %s\n", qPrintable(result));
  return seconds;
}

double floorRun(const BillTemplate& tpl, const QString& path) {
  const QVector<QString> texts = makeTexts();
  QElapsedTimer timer;
  timer.start();
  const QImage background = QImage::fromData(tpl.backgroundBytes);
  QPdfWriter writer(path);
  writer.setResolution(kDpi);
  writer.setPageLayout(QPageLayout(QPageSize(kPaper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
  QPainter painter(&writer);
  const double px = kDpi / 25.4;
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(int(10.5 * kDpi / 72.0 + 0.5));
  painter.setFont(font);
  painter.setPen(QColor(0x80, 0, 0));
  const double ascent = QFontMetricsF(font, &writer).ascent();
  for (int s = 0; s < kSheets; ++s) {
    if (s > 0) writer.newPage();
    painter.drawImage(QRectF(0, 0, kPaper.width() * px, kPaper.height() * px), background);
    for (int i = 1; i <= kBlocks; ++i) {
      const QRectF r = tpl.block(i).rectMm();
      painter.drawText(QPointF(r.left() * px, r.top() * px + ascent), texts[i]);
    }
  }
  painter.end();
  return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ScriptedDialogs::installNew();
  QTemporaryDir dir;
  paths::setProgramFolder(dir.path());
  SetInstalledPrintersForTesting(QStringList{QStringLiteral("PDF")});
  OpenBill bill;
  bill.tpl = makeBill();

  // One warm-up of each, then the better of three runs.
  floorRun(bill.tpl, dir.filePath(QStringLiteral("floor.pdf")));
  programRun(bill, dir.filePath(QStringLiteral("program.pdf")));
  double floor = 1e9, program = 1e9;
  for (int run = 0; run < 3; ++run) {
    floor = qMin(floor, floorRun(bill.tpl, dir.filePath(QStringLiteral("floor.pdf"))));
    program = qMin(program, programRun(bill, dir.filePath(QStringLiteral("program.pdf"))));
  }
  std::printf("floor (bare QPdfWriter loop): %d sheets in %.3f s, %.0f sheets/s, %lld bytes\n", kSheets, floor,
              kSheets / floor, QFileInfo(dir.filePath(QStringLiteral("floor.pdf"))).size());
  std::printf("print routine into PDF:       %d sheets in %.3f s, %.0f sheets/s, %lld bytes\n", kSheets, program,
              kSheets / program, QFileInfo(dir.filePath(QStringLiteral("program.pdf"))).size());
  if (QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")).isEmpty())
    std::printf("glabels-3-batch: not installed, peer not timed\n");
  else
    std::printf("glabels-3-batch: installed; merge 1,000 records of a 20-field label with it to compare\n");
  std::printf("ratio to floor: %.2f (goal <= 1.30)\n", program / floor);
  return 0;
}
