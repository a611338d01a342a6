#pragma once
// Giving a file a new name only where no file of that name is: a file another
// program made at that name in the meantime is never replaced.
#include <QString>

namespace mh {

// Renames from to to unless to exists. False (errno set) when it failed;
// clash is then true when to exists.
bool RenameWithoutReplacing(const QString& from, const QString& to, bool& clash);

}  // namespace mh
