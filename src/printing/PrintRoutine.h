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
#include <functional>
#include <memory>

#include "PrintChoice.h"
#include "PrintOutcome.h"
#include "PrintSources.h"
#include "SheetRenderer.h"
#include "SheetSink.h"
#include "billmodel/BillRecord.h"
#include "billmodel/OpenBill.h"

namespace mh::printing {

class PrintRoutine {
 public:
  // Shows the print dialog modally over a preview of preview (the texts and
  // photos about to be printed); false = closed without printing.
  using PrintDialogFn = std::function<bool(const SheetContent& preview, PrintChoice& choice)>;
  using SinkFactory = std::function<std::unique_ptr<SheetSink>(const SheetSetup&)>;

  // sources must outlive the routine.
  PrintRoutine(OpenBill& bill, PrintSources& sources);

  void setPrintDialog(PrintDialogFn fn) { printDialog_ = std::move(fn); }
  void setSinkFactory(SinkFactory fn) { makeSink_ = std::move(fn); }
  const SinkFactory& sinkFactory() const { return makeSink_; }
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
  // loaded once. Its stored records are read kReadAhead rows at a time, up
  // to lastRow, each at most that many rows before it is printed.
  static constexpr int kReadAhead = 32;
  void beginJob(int lastRow);
  void endJob();

  OpenBill& bill() { return bill_; }
  // The operators' signature pictures, for a renderer outside the routine
  // (the preview).
  SheetRenderer::SignatureLoader signatures() const;

 private:
  QString printSheets(const BillRecord& record, const QHash<int, QImage>& photos, const PrintChoice& choice,
                      bool interactive);
  std::optional<BillRecord> storedRecord(int row);

  OpenBill& bill_;
  PrintSources& sources_;
  PrintDialogFn printDialog_;
  SinkFactory makeSink_;
  PrintChoice batch_;
  std::unique_ptr<SheetRenderer> jobRenderer_;
  // The job's records read ahead: rows aheadFirst_.. of the grid.
  int jobLastRow_ = 0;
  int aheadFirst_ = 0;
  QVector<std::optional<BillRecord>> ahead_;
};

}  // namespace mh::printing
