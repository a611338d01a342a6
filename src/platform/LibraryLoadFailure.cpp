// Why the system's loader refused a shared library, in Chinese and naming the library: the file itself is judged
// from its own header, what it needs from the loader's words; a library asked for by soname is first looked for
// where the loader looks.
#include "LibraryLoadFailure.h"

#include <elf.h>
#include <link.h>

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

// The loader's words split as "<object>: <what>": the object the failure is
// about (the library itself, or one it needs) and what went wrong with it.
struct LoaderWords {
  QString object;
  QString what;

  static LoaderWords of(const QString& library, const char* loaderText) {
    const QString text = loaderText ? QString::fromLocal8Bit(loaderText) : QString();
    const QString prefix = library + QStringLiteral(": ");
    const int split = text.startsWith(prefix) ? int(library.size()) : int(text.indexOf(QStringLiteral(": ")));
    if (split <= 0) return {QString(), text};
    return {text.left(split), text.mid(split + 2)};
  }
};

// What a library for this machine lacks, from the loader's words; library:
// its path, or its soname when the loader did not say where it found it.
QString loaderRefusal(const QString& library, const char* loaderText) {
  const QString name = fileName(library);
  const auto [object, what] = LoaderWords::of(library, loaderText);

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

// The first file called soname in the folders the loader searches: those of
// LD_LIBRARY_PATH, then those it found this program's own libraries in (the
// system's library folders among them).
QString whereLoaderLooks(const QString& soname) {
  QStringList folders = qEnvironmentVariable("LD_LIBRARY_PATH").split(u':', Qt::SkipEmptyParts);
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* list) {
        const QString object = QFile::decodeName(info->dlpi_name);
        if (object.contains(u'/')) static_cast<QStringList*>(list)->append(QFileInfo(object).path());
        return 0;
      },
      &folders);
  for (const QString& folder : folders) {
    const QString path = folder + u'/' + soname;
    if (QFileInfo::exists(path)) return path;
  }
  return QString();
}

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

  return loaderRefusal(library, loaderText);
}

QString SonameLoadFailure(const QString& soname, const char* loaderText) {
  // The loader names the file by its path when it found it but could not
  // use it; by the soname alone when no file it tried would do (one it may
  // not read, or one for another machine, it passes over in silence).
  const QString object = LoaderWords::of(soname, loaderText).object;
  if (object.contains(u'/') && fileName(object) == soname) return LibraryLoadFailure(object, loaderText);
  if (object != soname) return loaderRefusal(soname, loaderText);
  const QString path = whereLoaderLooks(soname);
  if (path.isEmpty()) return QStringLiteral("系统中找不到库文件 %1（没有安装这个库）").arg(soname);
  return LibraryLoadFailure(path, loaderText);
}

}  // namespace mh
