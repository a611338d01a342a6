#pragma once
// The colour strip of the attribute panel: a spectrum (red, yellow, green,
// cyan, blue, magenta) followed by a grey ramp. The text colour of a block is
// the colour of the strip's pixel where the button went down.
#include <QImage>
#include <QPoint>

namespace mh {

inline constexpr int kColourStripWidth = 135;
inline constexpr int kColourStripHeight = 18;

// The strip's picture (135 x 18 pixels).
QImage ColourStripPicture();

// The RGB number (red in the low byte) of the picture's pixel at p; 0 (black)
// outside the picture.
quint32 ColourNumberAt(const QImage& picture, const QPoint& p);

}  // namespace mh
