#pragma once
// The live database files a restore puts its copies over, locked against
// every other program's database engine from before the first copy until
// the last rename. A file another program is reading or writing cannot be
// locked: that program would go on writing into the replaced file and its
// work would be lost, so the restore is refused instead. Once locked, no
// other program starts a transaction on the file until the locks go.
#include <QString>
#include <QStringList>
#include <vector>

namespace mh::admin {

class LiveFileLocks {
 public:
  LiveFileLocks() = default;
  ~LiveFileLocks() { release(); }
  LiveFileLocks(const LiveFileLocks&) = delete;
  LiveFileLocks& operator=(const LiveFileLocks&) = delete;

  // Locks each existing file of paths (absolute); returns those another
  // program holds, which are not locked. The program's own connections to
  // these files are closed before.
  QStringList lock(const QStringList& paths);
  // Lets every other program in again.
  void release();

 private:
  std::vector<int> locked_;
};

}  // namespace mh::admin
