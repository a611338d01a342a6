#pragma once
// File-name rules of the program folder: names are matched without regard to
// case (Set.ini and set.ini, AN and An name one file each), and Windows-style
// "\" separators are accepted wherever a path is taken.
#include <QString>

namespace mh::paths {

// "\" becomes "/"; nothing else changes.
QString normalizeSeparators(const QString& path);

// The path of an existing file or folder whose name matches each component of
// path without regard to case. Components that match nothing are kept as
// given, so the result also names where a new file would be created.
QString resolve(const QString& path);

// The program folder: the folder of the running executable, unless a test or
// tool has set another with setProgramFolder. No trailing separator.
QString programFolder();
void setProgramFolder(const QString& folder);

// programFolder() + "/" + relative, resolved without regard to case.
QString inProgramFolder(const QString& relative);

}  // namespace mh::paths
