// A shared library of the system opened by its soname when a command first needs it, instead of at every start of the
// program: libraries that only rare commands use (spreadsheets, digests) then cost the start nothing.
#include "SystemLibrary.h"

#include <dlfcn.h>

#include "LibraryLoadFailure.h"

namespace mh {

namespace {

QString loadFailure(const QString& soname, const QString& why) {
  return QStringLiteral("无法载入程序库 %1：%2").arg(soname, why);
}

}  // namespace

SystemLibrary::SystemLibrary(const char* soname) : soname_(QString::fromLatin1(soname)) {
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) failure_ = loadFailure(soname_, SonameLoadFailure(soname_, ::dlerror()));
}

void* SystemLibrary::address(const char* name) {
  if (!handle_) return nullptr;
  void* found = ::dlsym(handle_, name);
  // A library that opened has no such function: the installed version is
  // not the one the table was written for.
  if (!found && failure_.isEmpty())
    failure_ = loadFailure(
        soname_, QStringLiteral("库中没有函数 %1（本机装的 %2 版本不符）").arg(QString::fromLatin1(name), soname_));
  return found;
}

}  // namespace mh
