#pragma once
// The fill colour is stored as the desktop's colour number: an RGB value with
// red in the low byte, then green, then blue; or, with the top bit set, one of
// the system's named colours (its index in the low byte).
#include <QColor>
#include <QtGlobal>

namespace mh::snapscale {

class FillColour {
 public:
  // The colour a number stands for; a system colour is looked up in the
  // application's palette (button face, window, text ...).
  static QColor toColor(qint32 number);
  // A system colour index as the application's palette has it; the windowed
  // program gives this to its picture engine, so fills look as the colour
  // buttons show them.
  static QRgb systemColour(int index);

  // The plain RGB number of a colour.
  static qint32 fromColor(const QColor& colour);
};

}  // namespace mh::snapscale
