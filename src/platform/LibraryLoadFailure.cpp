// Why the system's loader refused a shared library, in Chinese and naming the library: the file itself is judged
// from its own header, what it needs from the loader's words.
#include "LibraryLoadFailure.h"

#include <elf.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "SystemErrorText.h"

namespace mh {

namespace {

// The first bytes of an ELF file: its identification, type and machine.
struct ElfStart {
  unsigned char ident[EI_NIDENT];
  quint16 type;
  quint16 machine;
};

bool readStart(const QString& path, ElfStart& start) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.read(reinterpret_cast<char*>(&start), sizeof start) == qint64(sizeof start);
}

// This program's own header says what the machine runs.
const ElfStart& thisProgram() {
  static const ElfStart own = [] {
    ElfStart s{};
    readStart(QStringLiteral("/proc/self/exe"), s);
    return s;
  }();
  return own;
}

enum class FileVerdict { Sound, NotALibrary, OtherWordSize, OtherMachine };

FileVerdict judge(const ElfStart& file) {
  if (std::memcmp(file.ident, ELFMAG, SELFMAG) != 0) return FileVerdict::NotALibrary;
  const ElfStart& own = thisProgram();
  if (file.ident[EI_CLASS] != own.ident[EI_CLASS]) return FileVerdict::OtherWordSize;
  // The type and machine are read in this machine's byte order: a file of
  // the other order is for another machine anyway.
  if (file.ident[EI_DATA] != own.ident[EI_DATA] || file.machine != own.machine) return FileVerdict::OtherMachine;
  if (file.type != ET_DYN) return FileVerdict::NotALibrary;
  return FileVerdict::Sound;
}

QString fileName(const QString& pathOrName) { return QFileInfo(pathOrName).fileName(); }

}  // namespace

QString LibraryLoadFailure(const QString& library, const char* loaderText) {
  const QString name = fileName(library);
  // The library itself first, from what it is: the loader's words for a
  // file it cannot use vary (and one of them claims a file that is there
  // does not exist).
  const QFileInfo info(library);
  if (!info.exists()) return QStringLiteral("找不到库文件 %1").arg(name);
  QFile file(library);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("无法读取 %1：%2").arg(name, SystemErrorText(errno));
  file.close();
  ElfStart start{};
  const bool whole = readStart(library, start);
  switch (whole ? judge(start) : FileVerdict::NotALibrary) {
    case FileVerdict::NotALibrary:
      return QStringLiteral("%1 不是可以加载的库文件（文件已损坏，或根本不是库）").arg(name);
    case FileVerdict::OtherWordSize:
      return QStringLiteral("%1 是为另一种位数（32位或64位）的系统编译的，本机不能使用").arg(name);
    case FileVerdict::OtherMachine:
      return QStringLiteral("%1 是为另一种处理器编译的，本机不能使用").arg(name);
    case FileVerdict::Sound:
      break;
  }

  // The file is a library for this machine: the loader names what it lacks,
  // as "<object>: <what>".
  const QString text = loaderText ? QString::fromLocal8Bit(loaderText) : QString();
  const QString prefix = library + QStringLiteral(": ");
  const int split = text.startsWith(prefix) ? int(library.size()) : int(text.indexOf(QStringLiteral(": ")));
  const QString object = split > 0 ? text.left(split) : QString();
  const QString what = split > 0 ? text.mid(split + 2) : text;

  static const QRegularExpression undefinedSymbol(QStringLiteral("^undefined symbol: ([^,\\s]+)"));
  static const QRegularExpression missingVersion(QStringLiteral("^version `([^']+)' not found"));
  if (const auto m = undefinedSymbol.match(what); m.hasMatch())
    return QStringLiteral("%1 要用的 %2 在本机的库中找不到（它需要的库版本不符）").arg(name, m.captured(1));
  if (const auto m = missingVersion.match(what); m.hasMatch())
    return QStringLiteral("%1 需要 %2 的版本 %3，本机的这个库版本太旧").arg(name, fileName(object), m.captured(1));
  if (what.startsWith(QLatin1String("cannot open shared object file")) && !object.isEmpty() &&
      fileName(object) != name)
    return QStringLiteral("%1 需要的库 %2 找不到").arg(name, fileName(object));
  if (what.contains(QLatin1String("failed to map segment")))
    return QStringLiteral("%1 无法装入内存（所在的磁盘不允许运行程序，或内存不足）").arg(name);
  return QStringLiteral("%1 无法加载（系统的加载程序拒绝了它）").arg(name);
}

}  // namespace mh
