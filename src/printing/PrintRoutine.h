#pragma once
// The print routine: puts a record of the open bill type on paper, sheet by
// sheet, each sheet a print job of its own:
//  - the record shown in the blocks, in two steps around the print dialog
//    (preview, printer, copies, parts, offsets, page numbers), which the
//    caller shows between them;
//  - a stored record by grid row, with the batch dialog's choice.
// The automatic blocks are computed first; a stored record keeps the serial
// number stored with it. A record whose automatic blocks report a problem, or
// that holds a computed block its source no longer gives, is not printed.
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>

#include "PrintChoice.h"
#include "PrintOutcome.h"
#include "PrintSources.h"
#include "PrinterSheetSinkFactory.h"
#include "SheetRenderer.h"
#include "SheetSinkFactory.h"
#include "SignaturesFromSources.h"
#include "billmodel/BillRecord.h"
#include "billmodel/OpenBill.h"

namespace mh::printing {

class PrintRoutine {
 public:
  // The shown record ready for the print dialog: the texts (automatic
  // blocks computed) and photos about to be printed; or, when it is not to
  // be printed, the outcome saying so.
  struct PreparedShownRecord {
    SheetContent sheet;
    std::optional<PrintOutcome> refusal;
  };

  // sources must outlive the routine.
  PrintRoutine(OpenBill& bill, PrintSources& sources);

  // Where the sheets go: the installed printers, unless set (tests and
  // benchmarks); sinks must outlive the routine.
  void setSinkFactory(const SheetSinkFactory& sinks) { sinks_ = &sinks; }
  const SheetSinkFactory& sinkFactory() const { return sinks_ ? *sinks_ : printers_; }
  // The batch dialog's choice, read for every batch record.
  void setBatchChoice(const PrintChoice& choice) { batch_ = choice; }
  const PrintChoice& batchChoice() const { return batch_; }

  // The shown record, step 1: its automatic blocks computed, what the
  // recomputation says shown (PrintSources::showNotices) and the computed
  // texts put back into the blocks. Shows no box: a refusal's message
  // ("出错了：") is for the caller to show.
  PreparedShownRecord prepareShownRecord();
  // Step 2, once the print dialog gave choice: prints sheet with it (the
  // copies the dialog's). A failure's message ("请检查：") is for the caller
  // to show. The outcome's record is 0.
  PrintOutcome printShownRecord(const SheetContent& sheet, const PrintChoice& choice);
  // The stored record at a grid row, printed copies times with the batch
  // choice. Shows nothing: why it was not printed is the outcome's failure.
  PrintOutcome printStoredRecord(qint32 gridRow, int copies = 1);
  // The blocks show the stored record at a grid row (a batch, before it
  // prints that record).
  void showStoredRecord(qint32 gridRow) { sources_.showGridRow(gridRow); }
  // Whether showing a stored record would drop typing not saved.
  bool typingUnsaved() { return sources_.typingUnsaved(); }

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
  const SignatureSource& signatures() const { return signatures_; }

 private:
  // The texts of shown with the automatic blocks computed; notices gets what
  // the recomputation says, refusal why the record is not to be printed
  // ("" = it is).
  QVector<QString> computedTexts(const ShownRecord& shown, EngineNotices& notices, QString& refusal);
  QString printSheets(const QVector<QString>& texts, const QHash<BlockNumber, QImage>& photos, const PrintChoice& choice,
                      bool interactive);
  std::optional<BillRecord> storedRecord(int row);

  OpenBill& bill_;
  PrintSources& sources_;
  SignaturesFromSources signatures_;
  PrinterSheetSinkFactory printers_;
  const SheetSinkFactory* sinks_ = nullptr;  // null = printers_
  PrintChoice batch_;
  std::unique_ptr<SheetRenderer> jobRenderer_;
  // The job's records read ahead: rows aheadFirst_.. of the grid.
  int jobLastRow_ = 0;
  int aheadFirst_ = 0;
  QVector<std::optional<BillRecord>> ahead_;
};

}  // namespace mh::printing
