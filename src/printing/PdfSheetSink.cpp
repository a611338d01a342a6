// Every sheet a page of one PDF file of the bill's size.
#include "PdfSheetSink.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace mh::printing {

PdfSheetSink::PdfSheetSink(const QString& path, const SheetSetup& setup, int dpi)
    : writer_(std::make_unique<QPdfWriter>(path)), dpi_(dpi) {
  writer_->setResolution(dpi);
  writer_->setCreator(QStringLiteral("墨衡票印通"));
  QSizeF size = setup.paperMm;
  // A zero or negative paper size falls back to 210 x 297 mm.
  if (size.width() <= 0 || size.height() <= 0) size = QSizeF(210, 297);
  writer_->setPageLayout(QPageLayout(QPageSize(size, QPageSize::Millimeter), setup.pageOrientation(),
                                     QMarginsF()));
}

// Ends the file if the caller has not. A second finish() does nothing because the painter is
// already gone.
PdfSheetSink::~PdfSheetSink() { finish(); }

QString PdfSheetSink::beginSheet(QPainter*& painter) {
  // The first sheet opens the file by beginning the painter on the writer. Later sheets add a page
  // and reuse the same painter.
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
  // Pages are counted only when a sheet ends, so a sheet that failed to begin is not counted.
  ++pages_;
  return {};
}

QString PdfSheetSink::finish() {
  if (!painter_) return {};
  // The file is complete only when end() succeeds.
  const bool ok = painter_->end();
  painter_.reset();
  return ok ? QString() : QStringLiteral("无法写入PDF文件");
}

}  // namespace mh::printing
