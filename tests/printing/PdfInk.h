#pragma once
// The ink of a PDF page read back through poppler, in millimetres.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <QImage>
#include <QRectF>
#include <memory>

#include "PrintingFixture.h"

namespace printtest {

// Reads the ink of a PDF's first page within a rectangle (mm) back through
// poppler at 40 pixels a millimetre: poppler places glyphs on whole pixels,
// so at ten a millimetre its own rounding would take up the tolerance.
class PdfInk {
 public:
  explicit PdfInk(const QString& path) : doc_(poppler::document::load_from_file(path.toStdString())) {
    if (doc_ && doc_->pages() > 0) page_.reset(doc_->create_page(0));
    // Antialiased: a pixel's grey says how much of it the ink covers.
    renderer_.set_render_hints(poppler::page_renderer::antialiasing | poppler::page_renderer::text_antialiasing);
  }
  bool valid() const { return bool(page_); }

  QRectF operator()(const QRectF& withinMm) const {
    constexpr double kPxPerMm = 40;
    const QRect px = QRectF(withinMm.topLeft() * kPxPerMm, withinMm.size() * kPxPerMm).toRect();
    const poppler::image raster =
        renderer_.render_page(page_.get(), kPxPerMm * 25.4, kPxPerMm * 25.4, px.x(), px.y(), px.width(), px.height());
    if (!raster.is_valid()) return {};
    const QImage region = QImage(reinterpret_cast<const uchar*>(raster.const_data()), raster.width(), raster.height(),
                                 raster.bytes_per_row(), QImage::Format_ARGB32)
                              .copy();
    const QRect ink = printtest::inkBox(region);
    if (ink.isNull()) return {};
    return QRectF(ink.left() / kPxPerMm, ink.top() / kPxPerMm, ink.width() / kPxPerMm, ink.height() / kPxPerMm)
        .translated(withinMm.topLeft());
  }

 private:
  std::unique_ptr<poppler::document> doc_;
  std::unique_ptr<poppler::page> page_;
  poppler::page_renderer renderer_;
};

}  // namespace printtest
