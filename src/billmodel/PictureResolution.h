#pragma once
// The resolution a picture file records in its own header: the one reader
// for the paper a background picture covers, wherever that is worked out.
#include <QByteArray>
#include <QPointF>

namespace mh {

// The dots per metre across (x) and down (y) that picture file bytes record
// in their header (BMP, PNG pHYs, JPEG JFIF); 0 for a direction with none.
// Read from the bytes, not the decoder: Qt gives a picture without them the
// screen's.
QPointF RecordedDotsPerMetre(const QByteArray& bytes);

}  // namespace mh
