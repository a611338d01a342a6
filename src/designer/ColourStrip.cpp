// The colour strip of the attribute panel: a spectrum (red, yellow, green, cyan, blue, magenta) followed by a grey
// ramp.
#include "ColourStrip.h"

#include <QColor>

#include "billmodel/TemplateBlock.h"

namespace mh {

namespace {
// Columns of the spectrum, every 18th a pure colour (red at 0, yellow at 18,
// ... magenta at 90); the rest of the strip is the grey ramp.
constexpr int kSpectrumWidth = 91;
}  // namespace

QImage ColourStripPicture() {
  QImage picture(kColourStripWidth, kColourStripHeight, QImage::Format_RGB32);
  for (int x = 0; x < kColourStripWidth; ++x) {
    QColor c;
    if (x < kSpectrumWidth) {
      c = QColor::fromHsv(int(x * 10.0 / 3.0 + 0.5), 255, 255);
    } else {
      // White to black, both ends included.
      const int g = 255 - int(255.0 * (x - kSpectrumWidth) / (kColourStripWidth - kSpectrumWidth - 1) + 0.5);
      c = QColor(g, g, g);
    }
    for (int y = 0; y < kColourStripHeight; ++y) picture.setPixel(x, y, c.rgb());
  }
  return picture;
}

quint32 ColourNumberAt(const QImage& picture, const QPoint& p) {
  if (!picture.valid(p)) return 0;
  return RgbNumberFromColor(QColor(picture.pixel(p)));
}

}  // namespace mh
