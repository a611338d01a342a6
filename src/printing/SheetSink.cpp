/*
 * Sends each printed sheet to a printer, a PDF file or an in-memory picture, behind the same
 * begin/end pair. The printer sink builds a new QPrinter and painter for every sheet, so each
 * sheet is its own job, and its destructor discards a sheet still under way. The PDF sink keeps
 * one writer and one painter across sheets: the first beginSheet starts the painter, later ones
 * add a page, and finish, also run by the destructor, ends the file. The image sink paints each
 * sheet into a fresh white image and keeps it in its list when the sheet ends.
 */
#include "SheetSink.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace mh::printing {

namespace {
QPageLayout::Orientation orientationOf(int value) {
  // Only 2 means landscape; 1, 0 or any other value gives portrait.
  return value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}
}  // namespace

PrinterSheetSink::PrinterSheetSink(const SheetSetup& setup) : setup_(setup) {}

PrinterSheetSink::~PrinterSheetSink() {
  // A sheet under way when the print stopped is discarded, not sent half drawn.
  if (painter_ && printer_) {
    // Aborting before ending the painter keeps the unfinished page from reaching the printer.
    printer_->abort();
    painter_->end();
  }
}

QString PrinterSheetSink::beginSheet(QPainter*& painter) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(setup_.printer);
  if (info.isNull()) return QStringLiteral("打印机不存在");
  printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer_->setPageOrientation(orientationOf(setup_.orientation));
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
  // A painter that ended but left the printer in its error state still counts as a refused job.
  const bool failed = !ok || printer_->printerState() == QPrinter::Error;
  printer_.reset();
  return failed ? QStringLiteral("打印机拒绝了打印任务") : QString();
}

Resolution PrinterSheetSink::resolution() const {
  // The printer's own resolution, as its driver reports it; asked of the
  // printer even before a sheet has started.
  if (printer_) return Resolution::uniform(printer_->resolution());
  const QPrinterInfo info = QPrinterInfo::printerInfo(setup_.printer);
  // A printer name that is not installed falls back to the resolution of a QPrinter built without
  // printer info.
  if (info.isNull()) return Resolution::uniform(QPrinter(QPrinter::HighResolution).resolution());
  return Resolution::uniform(QPrinter(info, QPrinter::HighResolution).resolution());
}

PdfSheetSink::PdfSheetSink(const QString& path, const SheetSetup& setup, int dpi)
    : writer_(std::make_unique<QPdfWriter>(path)), dpi_(dpi) {
  writer_->setResolution(dpi);
  writer_->setCreator(QStringLiteral("墨衡票印通"));
  QSizeF size = setup.paperMm;
  // A missing or non-positive paper size gives A4 pages (210 × 297 mm).
  if (size.width() <= 0 || size.height() <= 0) size = QSizeF(210, 297);
  writer_->setPageLayout(QPageLayout(QPageSize(size, QPageSize::Millimeter), orientationOf(setup.orientation),
                                     QMarginsF()));
}

PdfSheetSink::~PdfSheetSink() { finish(); }

QString PdfSheetSink::beginSheet(QPainter*& painter) {
  if (!open_) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
      painter_.reset();
      return QStringLiteral("无法写入PDF文件");
    }
    open_ = true;
  } else if (!writer_->newPage()) {
    return QStringLiteral("无法写入PDF文件");
  }
  painter = painter_.get();
  return {};
}

QString PdfSheetSink::endSheet() {
  // The painter stays open: the page is only counted, and the next beginSheet starts a new page on
  // the same painter.
  ++pages_;
  return {};
}

QString PdfSheetSink::finish() {
  // With no painter, whether nothing was begun or finish already ran, this does nothing, so the
  // destructor's call after an explicit one is harmless.
  if (!painter_) return {};
  const bool ok = painter_->end();
  painter_.reset();
  return ok ? QString() : QStringLiteral("无法写入PDF文件");
}

ImageSheetSink::ImageSheetSink(const SheetSetup& setup, double dpi) : setup_(setup), dpi_(dpi) {}

QString ImageSheetSink::beginSheet(QPainter*& painter) {
  const Resolution res = resolution();
  QSizeF mm = setup_.paperMm;
  // Landscape swaps width and height before the pixel size is taken.
  if (setup_.orientation == 2) mm.transpose();
  // Rounded up so the image covers the whole paper: 793.7 px becomes 794. It is never less than 1
  // px.
  const int w = qMax(1, int(std::ceil(Distance::fromMm(mm.width()).pixelsX(res))));
  const int h = qMax(1, int(std::ceil(Distance::fromMm(mm.height()).pixelsY(res))));
  current_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  // Dots per metre are dots per inch divided by 0.0254 m: 300 dpi gives 11811.
  current_.setDotsPerMeterX(int(std::lround(dpi_ / 0.0254)));
  current_.setDotsPerMeterY(int(std::lround(dpi_ / 0.0254)));
  current_.fill(Qt::white);
  painter_ = std::make_unique<QPainter>(&current_);
  painter = painter_.get();
  return {};
}

QString ImageSheetSink::endSheet() {
  // Destroying the painter ends the painting before the image is stored.
  painter_.reset();
  sheets_.append(current_);
  // Cleared so the next sheet starts from a new image.
  current_ = QImage();
  return {};
}

}  // namespace mh::printing
