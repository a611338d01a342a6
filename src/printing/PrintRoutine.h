#pragma once
// PrintBill: puts a record of the open bill type on paper, sheet by sheet,
// each sheet a print job of its own, in one of two modes:
//  - interactive (record 0): the record shown in the blocks, after the print
//    dialog (preview, printer, copies, parts, offsets, page numbers);
//  - batch (record = grid row): that stored record, with the batch dialog's
//    choice.
// The automatic blocks are computed first; a stored record keeps the serial
// number stored with it. A record whose automatic blocks report a problem, or
// that holds a computed block its source no longer gives, is not printed.
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "PrintChoice.h"
#include "PrintOutcome.h"
#include "SheetRenderer.h"
#include "SheetSink.h"
#include "billmodel/BillRecord.h"
#include "billmodel/OpenBill.h"
#include "records/EngineNotice.h"

namespace mh {
struct BillBlocks;
}

namespace mh::printing {

// The record in the blocks: its texts and whether it is a new record that has
// not been stored (only such a record takes the next serial number).
struct ShownRecord {
  BillRecord record;
  bool newRecordPending = false;
  // The pictures its photo boxes show, by block number, a picture chosen and
  // not yet saved among them; unset = the record's stored ones.
  std::optional<QHash<int, QImage>> photos;
};

// What printing needs of the main window and record entry.
struct PrintSources {
  std::function<std::optional<ShownRecord>()> shownRecord;
  std::function<std::optional<BillRecord>(int gridRow)> recordAtRow;
  // Puts texts (1..n) back into the blocks: computed values, the last part
  // name and page number printed.
  std::function<void(const QVector<QString>& texts)> showTexts;
  // Pictures of the photo blocks of a record, by block number.
  std::function<QHash<int, QImage>(const BillRecord&)> photos;
  SheetRenderer::SignatureLoader signature;
  // Shows what the recomputation of the automatic blocks has to say, box by
  // box, before an interactive print goes on or stops.
  std::function<void(const EngineNotices&)> showNotices;
};

class PrintRoutine {
 public:
  // Shows the print dialog modally over a preview of preview (the texts and
  // photos about to be printed); false = closed without printing.
  using PrintDialogFn = std::function<bool(const SheetContent& preview, PrintChoice& choice)>;
  using SinkFactory = std::function<std::unique_ptr<SheetSink>(const SheetSetup&)>;
  using RecalcFn = std::function<QString(BillBlocks&)>;

  PrintRoutine(OpenBill& bill, PrintSources sources);

  void setPrintDialog(PrintDialogFn fn) { printDialog_ = std::move(fn); }
  void setSinkFactory(SinkFactory fn) { makeSink_ = std::move(fn); }
  const SinkFactory& sinkFactory() const { return makeSink_; }
  void setRecalc(RecalcFn fn) { recalc_ = std::move(fn); }
  // The batch dialog's choice, read for every batch record.
  void setBatchChoice(const PrintChoice& choice) { batch_ = choice; }
  const PrintChoice& batchChoice() const { return batch_; }

  // record 0 = interactive: the print dialog chooses the copies; else a
  // batch record's grid row printed copies times with the batch choice.
  // Shows no box: an interactive failure comes back as the outcome's message
  // ("出错了：", "请检查："), for the caller to show.
  PrintOutcome PrintBill(qint32 record, int copies = 1);

  // A print job of many records (a batch) between these two: its sheets
  // share one renderer, so the background is decoded once and the same
  // picture goes on every sheet (a PDF embeds it once), and signatures are
  // loaded once.
  void beginJob();
  void endJob();

  OpenBill& bill() { return bill_; }
  const PrintSources& sources() const { return sources_; }

 private:
  QString printSheets(const BillRecord& record, const QHash<int, QImage>& photos, const PrintChoice& choice,
                      bool interactive);

  OpenBill& bill_;
  PrintSources sources_;
  PrintDialogFn printDialog_;
  SinkFactory makeSink_;
  RecalcFn recalc_;
  PrintChoice batch_;
  std::unique_ptr<SheetRenderer> jobRenderer_;
};

}  // namespace mh::printing
