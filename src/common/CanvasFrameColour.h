#pragma once
// The colour of the frame round the bill canvas in the main window, which
// the lists of the query-condition dialog take up as well.
#include <QColor>

namespace mh {

inline QColor CanvasFrameColour() { return QColor(128, 128, 128); }

}  // namespace mh
