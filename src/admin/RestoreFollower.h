#pragma once
// Whoever shows what the restored files hold: told once a restore has put
// back at least one file, so it can read them again (the main window reads
// the record grid of the open bill type again).
#include <QStringList>

namespace mh::admin {

class RestoreFollower {
 public:
  virtual ~RestoreFollower() = default;

  // restored: the targets put back, relative to the program folder
  // ("data/data_01-P01.dat").
  virtual void filesRestored(const QStringList& restored) = 0;

 protected:
  RestoreFollower() = default;
  RestoreFollower(const RestoreFollower&) = default;
  RestoreFollower& operator=(const RestoreFollower&) = default;
};

}  // namespace mh::admin
