#include "PrintRoutine.h"

#include <QPainter>

#include "InstalledPrinters.h"
#include "PrinterSettings.h"
#include "PrinterSheetSink.h"
#include "SheetPlan.h"
#include "records/BillBlocks.h"
#include "records/BlockCalculator.h"

namespace mh::printing {

PrintRoutine::PrintRoutine(OpenBill& bill, PrintSources& sources)
    : bill_(bill),
      sources_(sources),
      makeSink_([](const SheetSetup& setup) { return std::make_unique<PrinterSheetSink>(setup); }) {}

PrintOutcome PrintRoutine::PrintBill(qint32 record, int copies) {
  const bool interactive = record == 0;

  std::optional<ShownRecord> shown;
  if (interactive) {
    shown = sources_.shownRecord();
  } else if (auto stored = storedRecord(record)) {
    shown = ShownRecord{*stored, false};
  }
  if (!shown) {
    if (interactive) shown = ShownRecord{};
    else return PrintOutcome::failed(record, copies, QStringLiteral("第%1条记录不存在").arg(record));
  }

  // Automatic blocks first: the paper carries what they compute. A stored
  // record is computed as stored, so its serial number stays its own.
  QVector<QString> texts = shown->record.texts;
  if (texts.size() < bill_.tpl.count() + 1) texts.resize(bill_.tpl.count() + 1);
  BillBlocks blocks = BillBlocks::fromOpenBill(bill_, texts, bill_.locked, shown->newRecordPending);
  const QString problems = RecalcAutoBlocks(blocks);
  if (interactive) {
    EngineNotices notices = blocks.notices;
    if (!problems.isEmpty()) notices.append({EngineNotice::Kind::Warning, problems, {}});
    if (!notices.isEmpty()) sources_.showNotices(notices);
  }
  // A block left with what an older source gave would print an amount or a
  // date the record no longer holds.
  QString refusal = problems;
  for (const BillBlocks::NotComputed& n : blocks.notComputed)
    refusal +=
        QStringLiteral("\r\n") + BlockProblemMessage(n.block, blocks[n.block].autoMode.text(), blocks[n.block].text, n.why);
  if (!refusal.isEmpty()) {
    // Interactive: the caller shows it after the recomputation's own box; a
    // batch shows no box and lists it on the result sheet.
    if (interactive) return PrintOutcome::notPrinted(record, QStringLiteral("出错了：") + refusal);
    return PrintOutcome::notPrinted(record, QString(), refusal);
  }
  texts = blocks.texts();
  shown->record.texts = texts;
  if (interactive) sources_.showTexts(texts);

  QHash<int, QImage> photos;
  if (shown->photos) photos = *shown->photos;
  else photos = sources_.storedPhotos(shown->record);

  PrintChoice choice;
  if (interactive) {
    SheetContent preview;
    preview.texts = texts;
    preview.photos = photos;
    // The offsets are the dialog's boxes as they stand, not what Set.ini kept.
    if (!printDialog_ || !printDialog_(preview, choice)) return PrintOutcome::notPrinted(record);
    // The page numbers go on from here, printed or not.
    bill_.pageNumber = choice.startPageNo;
  } else {
    choice = batch_;
    if (choice.printer.isEmpty()) return PrintOutcome::notPrinted(record);
    choice.copies = copies;
    choice.startPageNo.clear();
  }

  const QString failure = printSheets(shown->record, photos, choice, interactive);
  if (failure.isEmpty()) return PrintOutcome::printedRecord(record, choice.copies);
  return PrintOutcome::failed(record, choice.copies, failure,
                              interactive ? QStringLiteral("请检查：") + failure : QString());
}

SheetRenderer::SignatureLoader PrintRoutine::signatures() const {
  PrintSources& sources = sources_;
  return [&sources](const QString& operatorName) { return sources.signature(operatorName); };
}

void PrintRoutine::beginJob(int lastRow) {
  jobRenderer_ = std::make_unique<SheetRenderer>(bill_.tpl, signatures());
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

QString PrintRoutine::printSheets(const BillRecord& record, const QHash<int, QImage>& photos, const PrintChoice& choice,
                                  bool interactive) {
  // A printer that went away prints nothing rather than landing on whatever
  // printer happens to be current.
  const QString device = FindInstalledPrinter(choice.printer);
  if (device.isEmpty()) return QStringLiteral("打印机不存在");

  const BillTemplate& tpl = bill_.tpl;
  const SheetPlan plan(tpl, choice.copies, choice.partItems, choice.partIndex, choice.startPageNo);
  if (!plan.refusal().isEmpty()) return plan.refusal();

  std::optional<SheetRenderer> ownRenderer;
  if (!jobRenderer_) ownRenderer.emplace(tpl, signatures());
  SheetRenderer& renderer = jobRenderer_ ? *jobRenderer_ : *ownRenderer;
  SheetContent sheet;
  sheet.offsetMm = QPointF(OffsetMillimetres(choice.offsetLeft), OffsetMillimetres(choice.offsetTop));
  sheet.background = choice.background;
  sheet.photos = photos;

  const std::unique_ptr<SheetSink> sink =
      makeSink_(SheetSetup{device, PaperOrientation(choice.turned), renderer.paperMm()});
  QVector<QString> lastTexts = record.texts;
  for (int s = 1; s <= plan.sheets(); ++s) {
    sheet.texts = plan.sheetTexts(record.texts, s);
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
