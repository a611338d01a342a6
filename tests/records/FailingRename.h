#pragma once
// A rename that fails on request: the next rename onto a chosen path fails
// with a chosen errno instead of taking place, every other rename is the
// system's. Defined in the test program, it stands in for the C library's
// for the code linked into it. Include it in one file of the program only.
#include <dlfcn.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace mhtest {

struct RenameFailure {
  QByteArray target;
  int error = 0;  // 0: none asked for, or it has happened
};

inline RenameFailure& nextRenameFailure() {
  static RenameFailure failure;
  return failure;
}

// The next rename onto path fails with error.
inline void FailNextRenameOnto(const QString& path, int error) { nextRenameFailure() = {QFile::encodeName(path), error}; }

// True when the failure asked for has happened.
inline bool RenameFailed() { return nextRenameFailure().error == 0; }

}  // namespace mhtest

extern "C" int rename(const char* from, const char* to) noexcept {
  mhtest::RenameFailure& failure = mhtest::nextRenameFailure();
  if (failure.error != 0 && failure.target == to) {
    errno = std::exchange(failure.error, 0);
    return -1;
  }
  using Rename = int (*)(const char*, const char*);
  static const auto system = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
  return system(from, to);
}
