#pragma once
// Small stateless helpers shared by the windows of the main program.
#include <QVector>

namespace mh {

// A uniformly drawn whole number from low to high inclusive (low <= high).
// Not for secrets: salts and unique ids use the system's random source.
int RandomBetween(int low, int high);

// Exchanges two values.
void SwapLong(qint32& a, qint32& b);

// Sorts keys[low..high] ascending in place and moves values[] the same way.
// Quicksort with the last element as pivot, not stable.
void QuickSortPairs(QVector<qint32>& keys, QVector<qint32>& values, int low, int high);

}  // namespace mh
