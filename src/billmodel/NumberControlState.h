#pragma once
// The number control of the open bill type: the next number and whether it is used up.
#include <QString>

namespace mh {

// The number control of the open bill type.
struct NumberControlState {
  QString value;           // the number the next stored new record receives; "" = no number control
  bool exhausted = false;  // value has been stored and has no successor
};

}  // namespace mh
