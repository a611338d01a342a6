#pragma once
// The program-wide state of the main program, declared together in one place.
// Read and written only on the user-interface thread. Text starts as "",
// Booleans as false, numbers as 0.
#include <QString>
#include <QVector>

namespace mh {


}  // namespace mh
