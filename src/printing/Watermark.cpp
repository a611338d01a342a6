#include "Watermark.h"

#include <QFontMetricsF>

#include "common/IniSettings.h"
#include "common/Units.h"
#include "designer/model/BlockTextPainter.h"

namespace mh::printing {

bool WatermarkAllowed() {
  return ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("水印禁止")) != u"Y";
}

QString WatermarkText() {
  const QString text = ReadIniValue(QStringLiteral("公共参数"), QStringLiteral("水印"));
  return text.trimmed().isEmpty() ? QString() : text;
}

Watermark PlaceWatermark(const QString& text, const QSizeF& paperMm, const RandomFn& random) {
  Watermark w;
  if (text.trimmed().isEmpty()) return w;
  w.text = text;
  w.points = random(10, 15);
  // Placed in pixels of the bill canvas as the preview shows it.
  const Resolution screen = Resolution::screen();
  TemplateBlock font;
  font.fontPoints = w.points;
  const QFontMetricsF metrics(BlockFont(font, screen));
  const double labelW = metrics.horizontalAdvance(w.text);
  const double labelH = metrics.height();
  const int innerW = qMax(1, Distance::fromMm(paperMm.width()).wholePixelsX(screen));
  const int innerH = qMax(1, Distance::fromMm(paperMm.height()).wholePixelsY(screen));
  double x = random(1, innerW);
  if (x + labelW > innerW) x = roundHalfEven(innerW - labelW - 5);
  double y = random(1, innerH);
  if (y + labelH > innerH) y = roundHalfEven(innerH - labelH - 5);
  w.topLeftMm = QPointF(Distance::fromPixelsX(x, screen).mm(), Distance::fromPixelsY(y, screen).mm());
  return w;
}

}  // namespace mh::printing
