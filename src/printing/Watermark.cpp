// The watermark printed over each sheet: the text of Set.ini [公共参数] 水印, red, 10 to 15 points, at a random place inside
// the bill.
#include "Watermark.h"

#include <QFontMetricsF>

#include "common/IniSettings.h"
#include "common/Units.h"
#include "billmodel/BlockTextPainter.h"

namespace mh::printing {

bool WatermarkAllowed() {
  return ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("水印禁止")) != u"Y";
}

QString WatermarkText() {
  const QString text = ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("水印"));
  return text.trimmed().isEmpty() ? QString() : text;
}

Watermark PlaceWatermark(const QString& text, const QSizeF& paperMm, RandomFn random) {
  Watermark w;
  if (text.trimmed().isEmpty()) return w;
  w.text = text;
  w.points = random(10, 15);
  // Placed in pixels of the bill canvas as the preview shows it, at the
  // canvas's fixed 96 dpi; the label's size is the one text layout's.
  const Resolution canvas = Resolution::uniform(kDefaultPictureDpi);
  TemplateBlock font;
  font.fontPoints = w.points;
  const QSizeF labelMm = BlockTextExtentMm(font, w.text);
  const double labelW = Distance::fromMm(labelMm.width()).pixelsX(canvas);
  const double labelH = Distance::fromMm(labelMm.height()).pixelsY(canvas);
  const int innerW = qMax(1, Distance::fromMm(paperMm.width()).wholePixelsX(canvas));
  const int innerH = qMax(1, Distance::fromMm(paperMm.height()).wholePixelsY(canvas));
  double x = random(1, innerW);
  if (x + labelW > innerW) x = roundHalfEven(innerW - labelW - 5);
  double y = random(1, innerH);
  if (y + labelH > innerH) y = roundHalfEven(innerH - labelH - 5);
  w.topLeftMm = QPointF(Distance::fromPixelsX(x, canvas).mm(), Distance::fromPixelsY(y, canvas).mm());
  return w;
}

}  // namespace mh::printing
