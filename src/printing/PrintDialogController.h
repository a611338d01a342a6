#pragma once
// The print dialog (PrintDialog) without its window: printer, copies, parts,
// calibration offsets, background and orientation, remembered per printer in
// Set.ini, and the print button's checks. The part list and the watermark are
// built once when the dialog loads, so what the user chooses stays chosen.
#include <QString>
#include <QStringList>

#include "PrintChoice.h"
#include "PrintDialogHost.h"
#include "Watermark.h"
#include "billmodel/OpenBill.h"

namespace mh::printing {

inline constexpr int kMaxInteractiveCopies = 10000;

class PrintDialogController {
 public:
  // host must outlive the controller; random places the watermark.
  PrintDialogController(const OpenBill& bill, PrintDialogHost& host, RandomFn random);

  // Loading: printers (the one stored as 默认打印机 preselected and stored
  // again), that printer's offsets and boxes, copies 1, the part list and
  // the watermark. Warns once when no printer is installed.
  void load();

  const QStringList& printers() const { return printers_; }
  int printerIndex() const { return printerIndex_; }
  QString printer() const { return printers_.value(printerIndex_); }
  const QString& offsetLeftText() const { return offsetLeft_; }
  const QString& offsetTopText() const { return offsetTop_; }
  bool background() const { return background_; }
  bool turned() const { return turned_; }
  int copies() const { return copies_; }
  const QStringList& partItems() const { return partItems_; }
  int partIndex() const { return partIndex_; }
  const Watermark& watermark() const { return watermark_; }

  // Choosing a printer: its offsets (a box is emptied when none is stored),
  // stored as 默认打印机; the two boxes keep their state. The printer left
  // behind gets back the offset a box holding no number had replaced.
  void choosePrinter(int index);
  void setCopies(int copies) { copies_ = qBound(1, copies, kMaxInteractiveCopies); }
  void choosePart(int index) { partIndex_ = index >= 0 && index < partItems_.size() ? index : 0; }

  // Key filter of the offset boxes: digits, one "-", one "." (Backspace is
  // handled by the box).
  static bool acceptsOffsetKey(const QString& current, QChar key);
  // The offset box's text after an edit: stored for the chosen printer when
  // it is a number; blank or unfinished text ("-", ".") leaves the stored
  // value as it was. The print takes the boxes' texts, not what is stored.
  void editOffset(bool left, const QString& text);
  // A box that holds no number when the dialog prints, closes or leaves its
  // printer puts back the offset the printer had when it was chosen: typing
  // "2-5" stores the "2" on the way, which must not outlive the box.
  void putBackUnfinishedOffsets();
  // A box's text the print can take: a number, or blank for no offset.
  static bool printsAsOffset(const QString& text);
  void setBackground(bool on);
  void setTurned(bool on);

  enum class PrintStep { Refused, Accepted };
  // The print button: puts back unfinished offsets, refuses without printers, with an offset box that
  // holds no number, without the right to print or without an open bill
  // type; asks for page numbers when the bill's
  // first page-number block is printable; then hands the choice over.
  PrintStep print();
  // The close button: puts back unfinished offsets.
  void close();

  bool accepted() const { return accepted_; }
  PrintChoice result() const;
  QString startPageNo() const { return startPageNo_; }

 private:
  const OpenBill& bill_;
  PrintDialogHost& host_;
  RandomFn random_;
  QStringList printers_;
  int printerIndex_ = -1;
  QString offsetLeft_, offsetTop_;
  // The chosen printer's offsets as stored when it was chosen ("" = none).
  QString chosenLeft_, chosenTop_;
  bool background_ = false;
  bool turned_ = false;
  int copies_ = 1;
  QStringList partItems_;
  int partIndex_ = 0;
  Watermark watermark_;
  bool accepted_ = false;
  QString startPageNo_;
};

}  // namespace mh::printing
