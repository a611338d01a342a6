// Whether another program holds a database file: the engine shares a file between programs by locking a few bytes of
// it, and the system's table of locks tells who holds them.
#include "platform/DaoHeldFiles.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QList>

namespace mh::dao {
namespace {

// The bytes the engine locks (its pending and reserved bytes and its shared
// range), never the file's own.
constexpr qint64 kEngineLockFirst = 0x40000000;
constexpr qint64 kEngineLockLast = kEngineLockFirst + 511;

}  // namespace

bool HeldByAnotherProgram(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
  // A line of the table: "1: POSIX  ADVISORY  WRITE 4711 fe:00:5317330
  // 1073741824 1073742335", the device's numbers in hexadecimal; a waiting
  // request is marked "->" and holds nothing yet.
  const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(qulonglong(st.st_ino));
  const QByteArray self = QByteArray::number(qint64(::getpid()));
  QFile table(QStringLiteral("/proc/locks"));
  if (!table.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lines = table.readAll().split('\n');
  for (const QByteArray& line : lines) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 8 || fields[1] == "->") continue;
    if (fields[1] != "POSIX" && fields[1] != "OFDLCK") continue;
    if (fields[5] != file || fields[4] == self) continue;
    bool ok = false;
    const qint64 start = fields[6].toLongLong(&ok);
    if (!ok) continue;
    const qint64 end = fields[7] == "EOF" ? kEngineLockLast : fields[7].toLongLong(&ok);
    if (ok && start <= kEngineLockLast && end >= kEngineLockFirst) return true;
  }
  return false;
}

}  // namespace mh::dao
