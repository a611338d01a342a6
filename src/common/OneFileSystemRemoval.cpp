// Empties a folder without ever leaving its file system.
#include "OneFileSystemRemoval.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QList>
#include <cerrno>

#include "platform/FileDescriptor.h"
#include "platform/SystemErrorText.h"

namespace mh {

std::optional<OneFileSystemRemoval::Place> OneFileSystemRemoval::placeOf(int folder, const char* name) {
  // A null or empty name asks about the open folder itself, which statx and fstatat reach only
  // through AT_EMPTY_PATH.
  const bool itself = !name || !*name;
  // No automount is set off by looking, and a link is not followed.
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (itself ? AT_EMPTY_PATH : 0);
  struct statx st {};
  // Only type and inode are requested, yet statx always fills the device numbers. The mount-root
  // bit counts only where the attribute mask says the file system reports it.
  if (::statx(folder, itself ? "" : name, flags, STATX_TYPE | STATX_INO, &st) == 0)
    return Place{makedev(st.stx_dev_major, st.stx_dev_minor),
                 (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT)};
  // A system without statx tells the device alone.
  struct stat old {};
  // Only a kernel without the statx call (ENOSYS) falls back. fstatat cannot tell a mount root, so
  // mountRoot is then false.
  if (errno != ENOSYS || ::fstatat(folder, itself ? "" : name, &old, flags) != 0) return std::nullopt;
  return Place{old.st_dev, false};
}

bool OneFileSystemRemoval::onDevice(int folder, const char* name) {
  const std::optional<Place> place = placeOf_(folder, name);
  // A place that cannot be told counts as off the device, so the entry stays.
  return place && place->device == device_ && !place->mountRoot;
}

void OneFileSystemRemoval::noteLeft(const QString& path, int error) {
  // Only the first entry that stayed is kept; later ones do not overwrite it.
  if (!left_.isEmpty()) return;
  left_ = path;
  leftError_ = error;
}

QString OneFileSystemRemoval::why() const {
  return leftError_ == 0 ? QStringLiteral("位于另一个文件系统") : SystemErrorText(leftError_);
}

bool OneFileSystemRemoval::remove(int parent, const char* name) {
  // Each call starts with nothing left, so left() and why() speak only for this call.
  left_.clear();
  leftError_ = 0;
  const QString path = QFile::decodeName(name);
  if (!onDevice(parent, name)) {
    noteLeft(path, 0);
    return false;
  }
  // O_NOFOLLOW keeps a link from being opened through, and O_DIRECTORY refuses anything but a
  // folder.
  const FileDescriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!folder.valid()) {
    noteLeft(path, errno);
    return false;
  }
  if (!emptyBelow(folder.get(), path, nullptr)) return false;
  // The folder itself goes only after everything in it went.
  if (::unlinkat(parent, name, AT_REMOVEDIR) == 0) return true;
  noteLeft(path, errno);
  return false;
}

bool OneFileSystemRemoval::empty(int folder, const char* keep) {
  left_.clear();
  leftError_ = 0;
  return emptyBelow(folder, QString(), keep);
}

bool OneFileSystemRemoval::emptyBelow(int folder, const QString& path, const char* keep) {
  // The folder as opened is checked, not only its name: something mounted on
  // it between a look at the name and the open is still seen.
  if (!onDevice(folder, "")) {
    noteLeft(path.isEmpty() ? QStringLiteral(".") : path, 0);
    return false;
  }
  // fdopendir takes over the descriptor it gets, and closedir closes it. A duplicate is listed, so
  // the caller's descriptor stays open.
  const int listing = ::dup(folder);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    noteLeft(path.isEmpty() ? QStringLiteral(".") : path, errno);
    if (listing >= 0) ::close(listing);
    return false;
  }
  // All names are read before any is removed, so the removals do not disturb the listing.
  QList<QByteArray> names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != ".." && (!keep || name != keep)) names << name;
  }
  ::closedir(dir);
  bool all = true;
  for (const QByteArray& name : names) {
    const QString entryPath = (path.isEmpty() ? QString() : path + QLatin1Char('/')) + QFile::decodeName(name);
    if (!onDevice(folder, name.constData())) {
      // A mount point (or a file mounted on one): it and all beneath stay.
      noteLeft(entryPath, 0);
      all = false;
      continue;
    }
    // Unlinking first takes files and links in one step. A folder fails with EISDIR (Linux) or
    // EPERM (POSIX), and only then is it opened and emptied.
    if (::unlinkat(folder, name.constData(), 0) == 0) continue;
    if (errno != EISDIR && errno != EPERM) {
      noteLeft(entryPath, errno);
      all = false;
      continue;
    }
    const FileDescriptor inner(::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner.valid()) {
      noteLeft(entryPath, errno);
      all = false;
      continue;
    }
    // A folder whose contents did not all go stays. The walk carries on with the next name, so as
    // much as can go does.
    if (!emptyBelow(inner.get(), entryPath, nullptr)) {
      all = false;
      continue;
    }
    if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0) {
      noteLeft(entryPath, errno);
      all = false;
    }
  }
  // False when any entry stayed, even if the others went.
  return all;
}

}  // namespace mh
