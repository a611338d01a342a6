#pragma once
// Small stateless helpers shared by the windows of the main program.
#include <QVector>

namespace mh {

// A uniformly drawn whole number from low to high inclusive (low <= high).
// Not for secrets: salts and unique ids use the system's random source.
int RandomBetween(int low, int high);

}  // namespace mh
