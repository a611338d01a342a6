#pragma once
// The description of the data layer's failure that f throws, "" when it
// throws none.
#include <QString>
#include <functional>

#include "platform/DaoError.h"

namespace mhtest {

inline QString daoErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const mh::dao::Error& e) {
    return e.description();
  }
  return QString();
}

}  // namespace mhtest
