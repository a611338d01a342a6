#pragma once
// Empties a folder without ever leaving its file system, as
// "rm --one-file-system" does: whatever is mounted inside it (a bind mount,
// a stick, a network share) and everything beneath stays, and so does the
// mount point, so the folder cannot go whole. Links are removed, never
// followed. Used by the clean-ups that remove what a stopped run of the
// program left: they delete only what the run made, on its own file system.
#include <sys/types.h>

#include <QString>
#include <functional>
#include <optional>

namespace mh {

class OneFileSystemRemoval {
 public:
  // Where an entry lives: the device of its file system, and whether it is
  // the root of a mount (a bind mount of a folder of the same file system
  // has the same device).
  struct Place {
    dev_t device = 0;
    bool mountRoot = false;
  };
  // The place of name in the open folder (a link is not followed; "" is the
  // folder itself); nullopt when it cannot be told.
  using PlaceOf = std::function<std::optional<Place>(int folder, const char* name)>;
  static std::optional<Place> placeOf(int folder, const char* name);

  // device: the one file system anything removed may be on.
  explicit OneFileSystemRemoval(dev_t device, PlaceOf placeOf = &OneFileSystemRemoval::placeOf)
      : device_(device), placeOf_(std::move(placeOf)) {}

  // Removes everything in the open folder but the entry keep (nullptr:
  // nothing kept). The folder itself must be on the device and no mount
  // root, else nothing in it is touched. True when everything went; else
  // left() tells what stayed first.
  bool empty(int folder, const char* keep);
  // Removes the folder name in the open folder parent with everything in it,
  // under the same rule.
  bool remove(int parent, const char* name);

  // The first entry that stayed, as a path below the folder emptied ("."
  // for the folder itself), and why: another file system (a mount point),
  // else the system's reason.
  const QString& left() const { return left_; }
  bool leftOnAnotherFileSystem() const { return left_.size() > 0 && leftError_ == 0; }
  QString why() const;

 private:
  bool onDevice(int folder, const char* name);
  bool emptyBelow(int folder, const QString& path, const char* keep);
  // error: the errno of the step that failed, 0 for another file system.
  void noteLeft(const QString& path, int error);

  dev_t device_;
  PlaceOf placeOf_;
  QString left_;
  int leftError_ = 0;
};

}  // namespace mh
