#include "FillColour.h"

#include <QGuiApplication>
#include <QPalette>

#include "FillColourNumber.h"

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

QRgb FillColour::systemColour(int index) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QGuiApplication::palette().color(QPalette::Active, roleOf(index)).rgb();
  return index == 15 ? qRgb(240, 240, 240) : qRgb(255, 255, 255);
}

QColor FillColour::toColor(qint32 number) { return QColor::fromRgb(FillColourNumber::toRgb(number, &systemColour)); }

qint32 FillColour::fromColor(const QColor& colour) {
  const QColor c = colour.toRgb();
  return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

}  // namespace mh::snapscale
