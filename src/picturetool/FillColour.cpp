// The fill colour is stored as the desktop's colour number: an RGB value with red in the low byte, then green, then
// blue; or, with the top bit set, one of the system's named colours (its index in the low byte).
#include "FillColour.h"

#include <QGuiApplication>
#include <QPalette>

#include "FillColourNumber.h"

namespace mh::snapscale {

namespace {

// The classic system colour indexes the tool can meet: a stored fill colour
// with its top bit set carries one in its low byte.
enum SystemColourIndex {
  WindowBackground = 5,
  WindowText = 8,
  Highlight = 13,
  HighlightedText = 14,
  ButtonFace = 15,
  ButtonText = 18,
};

// A system colour index mapped onto the roles of the palette; anything else
// falls back to the button face.
QPalette::ColorRole roleOf(int index) {
  switch (index) {
    case WindowBackground: return QPalette::Base;
    case WindowText: return QPalette::Text;
    case Highlight: return QPalette::Highlight;
    case HighlightedText: return QPalette::HighlightedText;
    case ButtonText: return QPalette::ButtonText;
    default: return QPalette::Button;  // the button face and the rest
  }
}

}  // namespace

QRgb FillColour::systemColour(int index) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QGuiApplication::palette().color(QPalette::Active, roleOf(index)).rgb();
  return index == ButtonFace ? qRgb(240, 240, 240) : qRgb(255, 255, 255);
}

QColor FillColour::toColor(qint32 number) { return QColor::fromRgb(FillColourNumber::toRgb(number, &systemColour)); }

qint32 FillColour::fromColor(const QColor& colour) {
  const QColor c = colour.toRgb();
  return qint32(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

}  // namespace mh::snapscale
