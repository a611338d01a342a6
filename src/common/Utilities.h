#pragma once
// Small stateless helpers shared by the main program and the picture tool,
// which links the same library.
#include <QString>
#include <QVector>

namespace mh {

// A uniformly drawn whole number from low to high inclusive (low <= high).
// Not for secrets: salts and unique ids use the system's random source.
int RandomBetween(int low, int high);

// Cuts the first piece off text: the characters up to the end of the first
// character of the first occurrence of separator (compared with case) are
// removed from text and returned. With a separator of one character the
// piece ends with it; with a longer one the piece ends with its first
// character and the rest of it stays at the front of text. No occurrence:
// "" and text unchanged.
QString CutHeadAtSeparator(QString& text, const QString& separator);

}  // namespace mh
