#pragma once
// Live database files locked against every other database engine while
// this program replaces them (a restore puts back its copies, the
// statistics preparation puts a rebuilt record database in place). A file
// another program is reading or writing cannot be locked: that program
// would go on writing into the replaced file and its work would be lost, so
// the replacement is refused instead. Once locked, no other program starts
// a transaction on the file until the locks go.
//
// The locks belong to the open file this object keeps, not to the process:
// reading the locked file through another descriptor (its digest, a copy)
// and closing that descriptor leaves them in place, and a connection of
// this program itself is kept out like any other.
#include <QString>
#include <QStringList>
#include <vector>

namespace mh::dao {

class LiveFileLocks {
 public:
  LiveFileLocks() = default;
  ~LiveFileLocks() { release(); }
  LiveFileLocks(const LiveFileLocks&) = delete;
  LiveFileLocks& operator=(const LiveFileLocks&) = delete;

  // Locks each existing file of paths (absolute); returns those another
  // program (or an open connection of this one) holds, which are not
  // locked. Files that do not exist are passed over.
  QStringList lock(const QStringList& paths);
  // Lets every other program in again.
  void release();

 private:
  std::vector<int> locked_;
};

}  // namespace mh::dao
