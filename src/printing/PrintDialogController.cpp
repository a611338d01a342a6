// The print dialog (PrintDialog) without its window: printer, copies, parts, calibration offsets, background and
// orientation, remembered per printer in Set.ini, and the print button's checks.
#include "PrintDialogController.h"

#include "InstalledPrinters.h"
#include "PrinterSettings.h"
#include "SheetPlan.h"
#include "SheetRenderer.h"
#include "common/IniSettings.h"
#include "platform/Dialogs.h"

namespace mh::printing {

namespace {
// Shows the stored offset only when it is a number; load falls back to "0.0", while choosePrinter
// falls back to "" and so empties the box.
QString shownOffset(const QString& stored, const QString& otherwise) {
  return IsNumberText(stored) ? stored : otherwise;
}
}  // namespace

PrintDialogController::PrintDialogController(const OpenBill& bill, PrintDialogHost& host, RandomFn random)
    : bill_(bill), host_(host), random_(random) {}

// choosePrinter runs first and records chosenLeft_/chosenTop_ and the default printer; the offsets
// it set are then read again here with the "0.0" fallback.
void PrintDialogController::load() {
  printers_ = InstalledPrinterNames();
  const int chosen = PreselectedPrinter(printers_);
  if (chosen >= 0) choosePrinter(chosen);
  else dialogs().warn(QStringLiteral("您的电脑尚未安装打印机！"));
  const PrinterSettings settings = PrinterSettings::read(printer());
  offsetLeft_ = shownOffset(settings.offsetLeft, QStringLiteral("0.0"));
  offsetTop_ = shownOffset(settings.offsetTop, QStringLiteral("0.0"));
  background_ = settings.printBackground;
  turned_ = settings.turned;
  copies_ = 1;
  partItems_ = PartListItems(bill_.tpl);
  partIndex_ = 0;
  const QString text = WatermarkAllowed() ? WatermarkText() : QString();
  // With watermarks not allowed the text is empty; either way it is placed on the template's paper
  // size using random_.
  watermark_ = PlaceWatermark(text, SheetRenderer(bill_.tpl).paperMm(), random_);
}

// Unfinished offsets are put back while printer() still names the printer being left, before the
// index changes.
void PrintDialogController::choosePrinter(int index) {
  if (index < 0 || index >= printers_.size()) return;
  putBackUnfinishedOffsets();
  printerIndex_ = index;
  const PrinterSettings settings = PrinterSettings::read(printer());
  chosenLeft_ = settings.offsetLeft;
  chosenTop_ = settings.offsetTop;
  offsetLeft_ = shownOffset(settings.offsetLeft, QString());
  offsetTop_ = shownOffset(settings.offsetTop, QString());
  StoreDefaultPrinter(printer());
}

// "-" and "." are each accepted once, anywhere in the text, so "2-5" can be typed even though it
// is not a number.
bool PrintDialogController::acceptsOffsetKey(const QString& current, QChar key) {
  if (key == u'-') return !current.contains(u'-');
  if (key == u'.') return !current.contains(u'.');
  return key >= u'0' && key <= u'9';
}

bool PrintDialogController::printsAsOffset(const QString& text) {
  // A blank box is accepted and prints with no offset.
  return text.trimmed().isEmpty() || IsNumberText(text);
}

// The box's text is always kept; it reaches the settings, trimmed, only for a named printer and
// numeric text.
void PrintDialogController::editOffset(bool left, const QString& text) {
  (left ? offsetLeft_ : offsetTop_) = text;
  if (printer().isEmpty() || !IsNumberText(text)) return;
  WriteIniValue(printer(), QString::fromUtf8(left ? kOffsetLeftKey : kOffsetTopKey), text.trimmed());
}

// For a box not holding a number, the stored key is reset to the value it had when the printer was
// chosen. Typing "2-5" with nothing stored first writes "2", then on leaving the printer the key
// is deleted.
void PrintDialogController::putBackUnfinishedOffsets() {
  if (printer().isEmpty()) return;
  for (const bool left : {true, false}) {
    if (IsNumberText(left ? offsetLeft_ : offsetTop_)) continue;
    const QString key = QString::fromUtf8(left ? kOffsetLeftKey : kOffsetTopKey);
    const QString& chosen = left ? chosenLeft_ : chosenTop_;
    if (ReadIniValue(printer(), key) == chosen) continue;
    if (chosen.isEmpty()) DeleteIniKey(printer(), key);
    else WriteIniValue(printer(), key, chosen);
  }
}

void PrintDialogController::setBackground(bool on) {
  background_ = on;
  if (!printer().isEmpty())
    WriteIniValue(printer(), QString::fromUtf8(kBackgroundKey), on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Turned is stored as "2" and upright as "1".
void PrintDialogController::setTurned(bool on) {
  turned_ = on;
  if (!printer().isEmpty())
    WriteIniValue(printer(), QString::fromUtf8(kOrientationKey), on ? QStringLiteral("2") : QStringLiteral("1"));
}

PrintDialogController::PrintStep PrintDialogController::print() {
  putBackUnfinishedOffsets();
  if (printers_.isEmpty()) {
    dialogs().warn(QStringLiteral("您还没有安装任何打印机，无法打印！"));
    return PrintStep::Refused;
  }
  // The sheet moves by what the boxes show: a box that holds no number
  // (a blank one counts as 0) stops the print before the right is asked.
  for (const bool left : {true, false}) {
    const QString& text = left ? offsetLeft_ : offsetTop_;
    if (printsAsOffset(text)) continue;
    dialogs().warn(QStringLiteral("打印校准“%1”框中的“%2”不是数字，请改正后再打印！")
                       .arg(left ? QStringLiteral("往右") : QStringLiteral("往下"), text));
    return PrintStep::Refused;
  }
  // The right to print is asked only after the local checks pass, so a refused offset never brings
  // up that question.
  if (!host_.allows(ProtectedAction::FinalPrint)) return PrintStep::Refused;
  if (!bill_.isOpen()) {
    dialogs().warn(QStringLiteral("选定一种票据，才可以正式打印！"));
    return PrintStep::Refused;
  }
  const int pageBlock = bill_.tpl.blockWithMode(AutoMode::PageNumber);
  // Without the question the page numbers go on from the last print.
  const bool ask = pageBlock != 0 && !bill_.tpl.block(pageBlock).noPrint;
  startPageNo_ = ask ? host_.askPageNumber() : bill_.pageNumber;
  accepted_ = true;
  return PrintStep::Accepted;
}

void PrintDialogController::close() {
  putBackUnfinishedOffsets();
  accepted_ = false;
}

PrintChoice PrintDialogController::result() const {
  PrintChoice c;
  // A default PrintChoice comes back unless the last print was accepted; close clears that state.
  if (!accepted_) return c;
  c.printer = printer();
  c.offsetLeft = offsetLeft_;
  c.offsetTop = offsetTop_;
  c.copies = copies_;
  c.partItems = partItems_;
  c.partIndex = partIndex_;
  c.turned = turned_;
  c.background = background_;
  c.watermark = watermark_;
  c.startPageNo = startPageNo_;
  return c;
}

}  // namespace mh::printing
