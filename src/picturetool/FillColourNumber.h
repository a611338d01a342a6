#pragma once
// The fill colour's number as RGB, without the graphical libraries: the
// unattended program converts with it. A system colour (top bit set) reads
// as the lookup it is given says (the windowed part's reads the application's
// palette, FillColour::systemColour); without one it is the classic button
// face grey, or white for the other system colours.
#include <QRgb>
#include <QtGlobal>

namespace mh::snapscale {

class FillColourNumber {
 public:
  // The colour of a system colour index (its low byte); nullptr = fixed.
  using SystemColours = QRgb (*)(int index);

  static QRgb toRgb(qint32 number, SystemColours systemColours = nullptr);
};

}  // namespace mh::snapscale
