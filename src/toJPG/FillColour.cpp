#include "FillColour.h"

#include <QGuiApplication>
#include <QPalette>

namespace mh::snapscale {

namespace {

// The classic system colour indexes the tool can meet, mapped onto the roles
// of the palette; anything else falls back to the button face.
QPalette::ColorRole roleOf(int index) {
  switch (index) {
    case 5: return QPalette::Base;            // window background
    case 8: return QPalette::Text;            // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 18: return QPalette::ButtonText;
    default: return QPalette::Button;         // 15 button face and the rest
  }
}

}  // namespace

QColor FillColour::toColor(qint32 number) {
  const quint32 n = quint32(number);
  if (n & 0x80000000u) {
    const int index = int(n & 0xFF);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      return QGuiApplication::palette().color(QPalette::Active, roleOf(index));
    return index == 15 ? QColor(240, 240, 240) : QColor(Qt::white);
  }
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

qint32 FillColour::fromColor(const QColor& colour) {
  const QColor c = colour.toRgb();
  return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

}  // namespace mh::snapscale
