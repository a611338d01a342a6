// The preview of the print dialog: the sheet as the screen shows the bill, with its background, blocks, photos,
// hatched signatures and watermark, and where it goes in the preview area.
#include "PrintPreview.h"

#include <QPainter>
#include <cmath>

namespace mh::printing {

QImage RenderPreview(SheetRenderer& renderer, SheetContent content) {
  const Resolution screen = Resolution::screen();
  const QSizeF mm = renderer.paperMm();
  const QSize px(qMax(1, Distance::fromMm(mm.width()).wholePixelsX(screen)),
                 qMax(1, Distance::fromMm(mm.height()).wholePixelsY(screen)));
  QImage image(px, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  content.background = true;
  content.offsetMm = QPointF();
  content.hatchSignatures = true;
  QPainter painter(&image);
  renderer.draw(painter, screen, content);
  return image;
}

PreviewPlacement PlacePreview(const QSize& billPx, const QSize& areaPx) {
  PreviewPlacement p;
  const bool wide = billPx.width() > billPx.height();
  p.full = wide ? billPx.width() < areaPx.width() : billPx.height() < areaPx.height();
  QSize size = billPx;
  if (!p.full && billPx.width() > 0 && billPx.height() > 0) {
    if (wide)
      size = QSize(areaPx.width(), roundHalfEven(double(areaPx.width()) * billPx.height() / billPx.width()));
    else
      size = QSize(roundHalfEven(double(billPx.width()) / billPx.height() * areaPx.height()), areaPx.height());
  }
  p.rect = QRect(QPoint(roundHalfEven((areaPx.width() - size.width()) / 2.0),
                        roundHalfEven((areaPx.height() - size.height()) / 2.0)),
                 size);
  return p;
}

}  // namespace mh::printing
