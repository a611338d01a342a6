#pragma once
// The preview of the print dialog: the sheet as the screen shows the bill,
// with its background, blocks, photos, hatched signatures and watermark, and
// where it goes in the preview area.
#include <QImage>
#include <QRect>
#include <QSize>

#include "SheetRenderer.h"

namespace mh::printing {

// The sheet drawn at the screen's resolution, background always shown, no
// calibration offsets, signatures hatched.
QImage RenderPreview(SheetRenderer& renderer, SheetContent content);

// Where a bill of billPx goes in an area of areaPx: full size and centred
// when it fits (a wide bill by its width, a tall one by its height, strictly
// smaller), else reduced along its long side to the area with its
// proportions kept, centred. full says which.
struct PreviewPlacement {
  QRect rect;
  bool full = true;
};
PreviewPlacement PlacePreview(const QSize& billPx, const QSize& areaPx);

}  // namespace mh::printing
