// One print job per sheet on an installed printer (a CUPS queue).
#include "PrinterSheetSink.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace mh::printing {

PrinterSheetSink::PrinterSheetSink(const SheetSetup& setup) : setup_(setup) {}

PrinterSheetSink::~PrinterSheetSink() {
  // A sheet under way when the print stopped is discarded, not sent half drawn.
  if (painter_ && printer_) {
    printer_->abort();
    painter_->end();
  }
}

QString PrinterSheetSink::beginSheet(QPainter*& painter) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(setup_.printer);
  if (info.isNull()) return QStringLiteral("打印机不存在");
  printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer_->setPageOrientation(setup_.pageOrientation());
  // The sheet's origin is the corner of the printer's printable area, not
  // Qt's default margin of ten points inside it: the calibration offsets
  // measure from where the printer can first put ink.
  const QPageLayout layout = printer_->pageLayout();
  printer_->setPageMargins(layout.minimumMargins(), layout.units());
  printer_->setDocName(QStringLiteral("墨衡票印通"));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    return QStringLiteral("打印机%1无法开始打印").arg(setup_.printer);
  }
  painter = painter_.get();
  return {};
}

QString PrinterSheetSink::endSheet() {
  if (!painter_) return QStringLiteral("没有正在打印的票据");
  const bool ok = painter_->end();
  painter_.reset();
  const bool failed = !ok || printer_->printerState() == QPrinter::Error;
  printer_.reset();
  return failed ? QStringLiteral("打印机拒绝了打印任务") : QString();
}

Resolution PrinterSheetSink::resolution() const {
  // The printer's own resolution, as its driver reports it; asked of the
  // printer even before a sheet has started.
  if (printer_) return Resolution::uniform(printer_->resolution());
  const QPrinterInfo info = QPrinterInfo::printerInfo(setup_.printer);
  if (info.isNull()) return Resolution::uniform(QPrinter(QPrinter::HighResolution).resolution());
  return Resolution::uniform(QPrinter(info, QPrinter::HighResolution).resolution());
}

}  // namespace mh::printing
