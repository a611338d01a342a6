// A shared library of the system opened by its soname when a command first needs it, instead of at every start of the
// program: libraries that only rare commands use (spreadsheets, digests) then cost the start nothing.
#include "SystemLibrary.h"

#include <dlfcn.h>

namespace mh {

namespace {

QString loadFailure(const QString& soname, const char* why) {
  return QStringLiteral("无法载入程序库 %1：%2").arg(soname, QString::fromLocal8Bit(why ? why : "未知原因"));
}

}  // namespace

SystemLibrary::SystemLibrary(const char* soname) : soname_(QString::fromLatin1(soname)) {
  handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) failure_ = loadFailure(soname_, ::dlerror());
}

void* SystemLibrary::address(const char* name) {
  if (!handle_) return nullptr;
  ::dlerror();
  void* found = ::dlsym(handle_, name);
  if (!found && failure_.isEmpty()) failure_ = loadFailure(soname_, ::dlerror());
  return found;
}

}  // namespace mh
