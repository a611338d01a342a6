// The two-step calibration wizard (CalibrationWizard) without its windows.
#include "CalibrationController.h"

#include <QPainter>

#include "ImageSheetSink.h"
#include "InstalledPrinters.h"
#include "PrinterSettings.h"
#include "SheetRenderer.h"
#include "TestPattern.h"
#include "common/IniSettings.h"
#include "platform/Dialogs.h"

namespace mh::printing {

namespace {
// The one warning that next() and finish() both show for a box that lacks a number.
const QString kDistanceWarning = QStringLiteral("请输入数值，精确到0.1毫米");

// The box that wants a number, 0 when both hold one.
int missingNumber(const QString& a, const QString& b) {
  // Boxes are checked in order, so with both bad the first one gets the focus.
  if (!IsNumberText(a)) return 1;
  if (!IsNumberText(b)) return 2;
  return 0;
}
}  // namespace

void CalibrationController::loadStep1() {
  printers_ = InstalledPrinterNames();
  printer1_ = PreselectedPrinter(printers_);
  loadedStep1_ = true;
}

void CalibrationController::chooseStep1Printer(int index) {
  // An index outside the printer list is ignored and the earlier choice is kept;
  // chooseStep2Printer works the same way.
  if (index >= 0 && index < printers_.size()) printer1_ = index;
}

void CalibrationController::chooseStep2Printer(int index) {
  if (index >= 0 && index < printers_.size()) printer2_ = index;
}

// The test pattern's centre in millimetres, times ten, as decimal text.
QString CalibrationController::presetLeft() { return DecimalText(TestPattern::centreMm().x() * 10); }
QString CalibrationController::presetTop() { return DecimalText(TestPattern::centreMm().y() * 10); }

QImage CalibrationController::testPatternPicture(double dpi) {
  // One sheet the size of the pattern, drawn at the given resolution, with no printer named.
  ImageSheetSink sink(SheetSetup{QString(), 1, TestPattern::sizeMm()}, dpi);
  QPainter* painter = nullptr;
  // A failure text from beginSheet gives a null picture rather than a blank one.
  if (!sink.beginSheet(painter).isEmpty()) return {};
  SheetRenderer::drawTestPattern(*painter, sink.resolution());
  sink.endSheet();
  return sink.sheets().value(0);
}

QImage CalibrationController::windowTestPattern() {
  // A fixed 155 by 59 picture; the scale maps the pattern's millimetres onto all of it.
  QImage picture(155, 59, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.scale(picture.width() / TestPattern::kWidthMm, picture.height() / TestPattern::kHeightMm);
  TestPattern::draw(painter);
  painter.end();
  // Two red lines over the crossing mark the centre on the screen: 31 pixels
  // across in its row, 25 down in its column.
  QPainter marks(&picture);
  // The row line covers x 64..94 in row 29, and the column line covers rows 16..40 in column 77.
  marks.fillRect(QRect(64, 29, 31, 1), Qt::red);
  marks.fillRect(QRect(77, 16, 1, 25), Qt::red);
  return picture;
}

void CalibrationController::testPrint(const SheetSinkFactory& sinks) {
  // Set before printing, so the next step opens even when the print fails.
  nextEnabled_ = true;
  const QString device = FindInstalledPrinter(printers_.value(printer1_));
  QString failure;
  // An empty device name means the chosen printer was not found among the installed ones.
  if (device.isEmpty()) {
    failure = QStringLiteral("打印机不存在");
  } else {
    // Printed at the printable corner without the stored offsets: the
    // measurement is of the printer itself, and the new offsets replace the
    // old ones rather than adding to them.
    const std::unique_ptr<SheetSink> sink = sinks.open(SheetSetup{device, 1, QSizeF(210, 297)});
    QPainter* painter = nullptr;
    // endSheet runs only after a successful beginSheet; whichever failure comes first is shown
    // once, below.
    failure = sink->beginSheet(painter);
    if (failure.isEmpty()) {
      SheetRenderer::drawTestPattern(*painter, sink->resolution());
      failure = sink->endSheet();
    }
  }
  if (!failure.isEmpty()) dialogs().error(QStringLiteral("出错了：") + failure);
}

bool CalibrationController::next(int* focus) {
  // Spaces round a number are allowed; focus gets 0, 1 for the left box or 2 for the top box.
  const int missing = missingNumber(nominalLeft.trimmed(), nominalTop.trimmed());
  if (focus) *focus = missing;
  if (missing == 0) return true;
  dialogs().warn(kDistanceWarning);
  return false;
}

void CalibrationController::loadStep2() {
  // Only the first call copies the step-1 printer; later calls keep what was chosen in step 2.
  if (step2Loaded_) return;
  printer2_ = printer1_;
  step2Loaded_ = true;
}

bool CalibrationController::finish(int* focus) {
  // The measured boxes are checked first, then the nominal ones and the step-2 printer.
  const int missing = missingNumber(measuredLeft.trimmed(), measuredTop.trimmed());
  if (focus) *focus = missing;
  if (missing != 0) {
    dialogs().warn(kDistanceWarning);
    return false;
  }
  const int nominalMissing = missingNumber(nominalLeft.trimmed(), nominalTop.trimmed());
  if (nominalMissing != 0 || printers_.value(printer2_).isEmpty()) {
    dialogs().warn(nominalMissing != 0 ? kDistanceWarning : QStringLiteral("您的电脑尚未安装打印机！"));
    return false;
  }
  // The offset is nominal minus measured: nominal 77.5 and measured 75.0 store 2.5; a mark landing
  // too far away gives a negative offset.
  const double left = nominalLeft.trimmed().toDouble() - measuredLeft.trimmed().toDouble();
  const double top = nominalTop.trimmed().toDouble() - measuredTop.trimmed().toDouble();
  storedLeft_ = DecimalText(left);
  storedTop_ = DecimalText(top);
  const QString device = printers_.value(printer2_);
  // The two offsets are written under the printer's own name, so each printer keeps its own
  // calibration.
  WriteIniValue(device, QString::fromUtf8(kOffsetLeftKey), storedLeft_);
  WriteIniValue(device, QString::fromUtf8(kOffsetTopKey), storedTop_);
  dialogs().info(QStringLiteral("已经完成了打印校准位置\r\n左：") + storedLeft_ + QStringLiteral("，上：") + storedTop_,
                 device);
  // Both steps are unloaded only after a successful finish; a warning leaves the wizard as it was.
  unloadStep1();
  unloadStep2();
  return true;
}

bool CalibrationController::acceptsDistanceKey(const QString& current, QChar key) {
  // At most one decimal point and otherwise only digits: no sign or other character can be typed.
  if (key == u'.') return !current.contains(u'.');
  return key >= u'0' && key <= u'9';
}

}  // namespace mh::printing
