// The print routine: puts a record of the open bill type on paper sheet by sheet, the record shown in the
// blocks around the print dialog, or a stored record by grid row with the batch dialog's choice.
#include "PrintRoutine.h"

#include <QPainter>

#include "InstalledPrinters.h"
#include "PrinterSettings.h"
#include "SheetPlan.h"
#include "records/BillBlocks.h"
#include "records/BlockCalculator.h"

namespace mh::printing {

PrintRoutine::PrintRoutine(OpenBill& bill, PrintSources& sources)
    : bill_(bill), sources_(sources), signatures_(sources) {}

QVector<QString> PrintRoutine::computedTexts(const ShownRecord& shown, EngineNotices& notices, QString& refusal) {
  // Automatic blocks first: the paper carries what they compute. A stored
  // record is computed as stored, so its serial number stays its own.
  QVector<QString> texts = shown.record.texts;
  if (texts.size() < bill_.tpl.count()) texts.resize(bill_.tpl.count());
  BillBlocks blocks = BillBlocks::fromOpenBill(bill_, texts, bill_.locked, shown.newRecordPending);
  const QString problems = RecalcAutoBlocks(blocks);
  notices = blocks.notices;
  if (!problems.isEmpty()) notices.append({EngineNotice::Kind::Warning, problems, {}});
  // A block left with what an older source gave would print an amount or a
  // date the record no longer holds.
  refusal = problems;
  for (const BillBlocks::NotComputed& n : blocks.notComputed)
    refusal +=
        QStringLiteral("\r\n") + BlockProblemMessage(n.block, blocks[n.block].autoMode.text(), blocks[n.block].text, n.why);
  return blocks.texts();
}

PrintRoutine::PreparedShownRecord PrintRoutine::prepareShownRecord() {
  ShownRecord shown = sources_.shownRecord().value_or(ShownRecord{});
  EngineNotices notices;
  QString refusal;
  const QVector<QString> texts = computedTexts(shown, notices, refusal);
  if (!notices.isEmpty()) sources_.showNotices(notices);
  PreparedShownRecord prepared;
  // Shown by the caller after the recomputation's own box.
  if (!refusal.isEmpty()) {
    prepared.refusal = PrintOutcome::notPrinted(0, QStringLiteral("出错了：") + refusal);
    return prepared;
  }
  shown.record.texts = texts;
  sources_.showTexts(texts);
  prepared.sheet.texts = texts;
  prepared.sheet.photos = shown.photos ? *shown.photos : sources_.storedPhotos(shown.record);
  return prepared;
}

PrintOutcome PrintRoutine::printShownRecord(const SheetContent& sheet, const PrintChoice& choice) {
  // The page numbers go on from here, printed or not.
  bill_.pageNumber = choice.startPageNo;
  const QString failure = printSheets(sheet.texts, sheet.photos, choice, true);
  if (failure.isEmpty()) return PrintOutcome::printedRecord(0, choice.copies);
  return PrintOutcome::failed(0, choice.copies, failure, QStringLiteral("请检查：") + failure);
}

PrintOutcome PrintRoutine::printStoredRecord(qint32 gridRow, int copies) {
  const std::optional<BillRecord> stored = storedRecord(gridRow);
  if (!stored) return PrintOutcome::failed(gridRow, copies, QStringLiteral("第%1条记录不存在").arg(gridRow));
  ShownRecord shown{*stored, false};
  EngineNotices notices;  // a batch shows no box
  QString refusal;
  shown.record.texts = computedTexts(shown, notices, refusal);
  // Listed on the result sheet.
  if (!refusal.isEmpty()) return PrintOutcome::notPrinted(gridRow, QString(), refusal);
  const QHash<BlockNumber, QImage> photos = sources_.storedPhotos(shown.record);
  PrintChoice choice = batch_;
  if (choice.printer.isEmpty()) return PrintOutcome::notPrinted(gridRow);
  choice.copies = copies;
  choice.startPageNo.clear();
  const QString failure = printSheets(shown.record.texts, photos, choice, false);
  if (failure.isEmpty()) return PrintOutcome::printedRecord(gridRow, choice.copies);
  return PrintOutcome::failed(gridRow, choice.copies, failure);
}

void PrintRoutine::beginJob(int lastRow) {
  jobRenderer_ = std::make_unique<SheetRenderer>(bill_.tpl, &signatures_);
  jobLastRow_ = lastRow;
}

void PrintRoutine::endJob() {
  jobRenderer_.reset();
  ahead_.clear();
}

std::optional<BillRecord> PrintRoutine::storedRecord(int row) {
  if (!jobRenderer_) return sources_.recordAtRow(row);
  if (row < aheadFirst_ || row >= aheadFirst_ + ahead_.size()) {
    aheadFirst_ = row;
    ahead_ = sources_.recordsAtRows(row, qMax(row, qMin(jobLastRow_, row + kReadAhead - 1)));
  }
  const qsizetype at = row - aheadFirst_;
  return at < ahead_.size() ? ahead_[at] : std::nullopt;
}

QString PrintRoutine::printSheets(const QVector<QString>& texts, const QHash<BlockNumber, QImage>& photos,
                                  const PrintChoice& choice, bool interactive) {
  // A printer that went away prints nothing rather than landing on whatever
  // printer happens to be current.
  const QString device = FindInstalledPrinter(choice.printer);
  if (device.isEmpty()) return QStringLiteral("打印机不存在");

  const BillTemplate& tpl = bill_.tpl;
  const SheetPlan plan(tpl, choice.copies, choice.partItems, choice.partIndex, choice.startPageNo);
  if (!plan.refusal().isEmpty()) return plan.refusal();

  std::optional<SheetRenderer> ownRenderer;
  if (!jobRenderer_) ownRenderer.emplace(tpl, &signatures_);
  SheetRenderer& renderer = jobRenderer_ ? *jobRenderer_ : *ownRenderer;
  SheetContent sheet;
  sheet.offsetMm = QPointF(OffsetMillimetres(choice.offsetLeft), OffsetMillimetres(choice.offsetTop));
  sheet.background = choice.background;
  sheet.photos = photos;

  const std::unique_ptr<SheetSink> sink =
      sinkFactory().open(SheetSetup{device, PaperOrientation(choice.turned), renderer.paperMm()});
  QVector<QString> lastTexts = texts;
  for (int s = 1; s <= plan.sheets(); ++s) {
    sheet.texts = plan.sheetTexts(texts, s);
    // 水印禁止 is read for every sheet, so it can stop a batch's watermark.
    sheet.watermark = choice.watermark.visible() && WatermarkAllowed() ? choice.watermark : Watermark{};
    QPainter* painter = nullptr;
    QString failure = sink->beginSheet(painter);
    if (failure.isEmpty()) {
      renderer.draw(*painter, sink->resolution(), sheet);
      failure = sink->endSheet();
    }
    if (!failure.isEmpty()) return failure;
    lastTexts = sheet.texts;
    if (plan.pageBlock() != 0) bill_.pageNumber = plan.pageNumberOf(s);
  }
  if (interactive) sources_.showTexts(lastTexts);
  return {};
}

}  // namespace mh::printing
