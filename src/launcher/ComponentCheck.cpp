// Our registration step for a component: it proves that the component in its place can really be used by the main
// program.
#include "ComponentCheck.h"

#include <dlfcn.h>
#include <link.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/LibraryLoadFailure.h"
#include "platform/SystemErrorText.h"

namespace mh::launcher {
bool IsSharedLibraryName(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("\\.so(\\.\\d+)*$"), QRegularExpression::CaseInsensitiveOption);
  return pattern.match(fileName).hasMatch();
}

QString CheckComponent(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return QStringLiteral("文件不存在：") + path;

  if (IsSharedLibraryName(info.fileName())) {
    // RTLD_NOW resolves every symbol at once, so a library that would fail
    // later inside the main program fails here instead.
    const QString file = info.absoluteFilePath();
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return LibraryLoadFailure(file, dlerror());
    dlclose(handle);
    return {};
  }

  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return SystemErrorText(errno);
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = f.read(buffer, sizeof buffer);
    if (n < 0) return SystemErrorText(errno);
    if (n == 0) break;
  }
  return {};
}

QString LoadableLibraryPath(const QString& soname) {
  void* handle = dlopen(QFile::encodeName(soname).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {};
  QString path;
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name)
    path = QFile::decodeName(map->l_name);
  dlclose(handle);
  // The loader found it but would not say where: the name itself stands for it.
  return path.isEmpty() ? soname : path;
}

}  // namespace mh::launcher
