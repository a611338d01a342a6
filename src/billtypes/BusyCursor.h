#pragma once
// The busy pointer for as long as the guard lives.
#include <QApplication>
#include <QCursor>

namespace mh::billtypes {

class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace mh::billtypes
