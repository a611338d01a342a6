#pragma once
// The watermark printed over each sheet: the text of Set.ini [公共参数] 水印,
// red, 10 to 15 points, at a random place inside the bill. It is placed once
// per print dialog (or once per batch) and every sheet of that print carries
// it at the same place.
#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace mh::printing {

struct Watermark {
  QString text;                // "" = none
  QColor color = QColor(255, 0, 0);
  int points = 10;
  QPointF topLeftMm;           // on the bill, before calibration offsets

  bool visible() const { return !text.isEmpty(); }
};

// A random whole number from low to high inclusive (the program's
// RandomBetween; tests pass a fixed one). A plain function, so whoever keeps
// one keeps no state behind it.
using RandomFn = int (*)(int low, int high);

// The text of Set.ini [公共参数] 水印, "" when blank or missing.
QString WatermarkText();

// text (none when blank) sized and placed at random inside a bill of paperMm,
// keeping its right and bottom edges 5 screen pixels inside the bill when the
// random place would let it stick out.
Watermark PlaceWatermark(const QString& text, const QSizeF& paperMm, RandomFn random);

// True unless 水印禁止 is "Y"; read for every sheet, so a change between
// sheets of a batch takes effect at once.
bool WatermarkAllowed();

}  // namespace mh::printing
