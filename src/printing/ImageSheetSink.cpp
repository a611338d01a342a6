// Every sheet a white picture of the bill's size at a given resolution.
#include "ImageSheetSink.h"

#include <QPainter>
#include <cmath>

namespace mh::printing {

ImageSheetSink::ImageSheetSink(const SheetSetup& setup, double dpi) : setup_(setup), dpi_(dpi) {}

QString ImageSheetSink::beginSheet(QPainter*& painter) {
  const Resolution res = resolution();
  QSizeF mm = setup_.paperMm;
  // Orientation 2 swaps the sides: 210 x 297 mm becomes 297 x 210 mm.
  if (setup_.orientation == 2) mm.transpose();
  // Rounded up and kept at least one pixel, so a zero paper size still gives a valid image.
  const int w = qMax(1, int(std::ceil(Distance::fromMm(mm.width()).pixelsX(res))));
  const int h = qMax(1, int(std::ceil(Distance::fromMm(mm.height()).pixelsY(res))));
  current_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
  // The resolution is stored in dots per metre: 300 dpi gives round(300 / 0.0254) = 11811.
  current_.setDotsPerMeterX(int(std::lround(dpi_ / 0.0254)));
  current_.setDotsPerMeterY(int(std::lround(dpi_ / 0.0254)));
  current_.fill(Qt::white);
  painter_ = std::make_unique<QPainter>(&current_);
  painter = painter_.get();
  return {};
}

QString ImageSheetSink::endSheet() {
  // The painter is ended before the picture is stored, so the stored sheet holds everything that
  // was painted.
  painter_.reset();
  sheets_.append(current_);
  current_ = QImage();
  return {};
}

}  // namespace mh::printing
