#pragma once
// The live files a restore puts its copies over. Freeing a large file's
// blocks keeps the file system busy a while (about a third of a second for
// a gigabyte here); held open here, a file keeps its blocks while its name
// is taken over, so each rename is immediate and the window thread never
// waits for it, and the files are then freed together off that thread,
// which takes less time than one after the other.
#include <QString>
#include <vector>

namespace mh::admin {

class RetiredFiles {
 public:
  RetiredFiles() = default;
  ~RetiredFiles() { release(); }
  RetiredFiles(const RetiredFiles&) = delete;
  RetiredFiles& operator=(const RetiredFiles&) = delete;

  // Keeps the file at path (when there is one) until release().
  void hold(const QString& path);
  // Lets go of every held file at once and waits until each is let go.
  void release();

 private:
  std::vector<int> held_;
};

}  // namespace mh::admin
