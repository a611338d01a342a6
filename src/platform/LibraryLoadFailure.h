#pragma once
// Why the system's loader refused a shared library, as the user reads it
// inside a Chinese message: the usual causes (no library at all or a damaged
// one, built for another machine, a library it needs missing or too old, no
// permission, the file missing) in Chinese, naming the library they are
// about, instead of the loader's English ("invalid ELF header").
#include <QString>

namespace mh {

// library: the path given to dlopen; loaderText: what dlerror() said right
// after the failure (null when it said nothing).
QString LibraryLoadFailure(const QString& library, const char* loaderText);

// The same for a library given to dlopen by its soname, which the loader
// searched for: the file it tried, or the first it would try, is judged as
// above; none anywhere means the library is not installed.
QString SonameLoadFailure(const QString& soname, const char* loaderText);

}  // namespace mh
