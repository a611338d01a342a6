// One text block of a bill type: everything its row of shuxing stores.
#include "TemplateBlock.h"

namespace mh {

void TemplateBlock::setRectMm(const QRectF& r) {
  left = Distance::fromMm(r.left());
  top = Distance::fromMm(r.top());
  width = Distance::fromMm(r.width());
  height = Distance::fromMm(r.height());
}

QColor TemplateBlock::color() const { return ColorFromRgbNumber(textColor); }

void TemplateBlock::setColor(const QColor& c) { textColor = RgbNumberFromColor(c); }

QColor ColorFromRgbNumber(quint32 rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }

quint32 RgbNumberFromColor(const QColor& c) {
  return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

}  // namespace mh
