// Giving a file a new name only where no file of that name is: a file another program made at that name in the
// meantime is never replaced.
#include "RenameWithoutReplacing.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace mh {

bool RenameWithoutReplacing(const QString& from, const QString& to, bool& clash) {
  clash = false;
  const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
#ifdef SYS_renameat2
  if (syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), 1u /* RENAME_NOREPLACE */) == 0)
    return true;
  if (errno == EEXIST) {
    clash = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without the one-step form: a hard link fails on an existing
  // name, and only then is the old name removed.
  if (::link(a.constData(), b.constData()) == 0) return ::unlink(a.constData()) == 0;
  clash = errno == EEXIST;
  return false;
}

}  // namespace mh
