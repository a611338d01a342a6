#pragma once
// Our registration step for a component: it proves that the component in its
// place can really be used by the main program. A shared library must load
// with every symbol resolved; any other file must be readable to its end.
// The check is synchronous, so its outcome decides whether set-up succeeded.
#include <QString>

namespace mh::launcher {

// True for "libx.so" and versioned names such as "libx.so.0" or "libx.so.1.2".
bool IsSharedLibraryName(const QString& fileName);

// "" when the component at path is usable, otherwise why it is not.
QString CheckComponent(const QString& path);

// Full path of the library the dynamic loader finds for soname (for example
// "libsqlite3.so.0"), or "" when it cannot be loaded.
QString LoadableLibraryPath(const QString& soname);

}  // namespace mh::launcher
