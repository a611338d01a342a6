#pragma once
// Why a step on a file or folder failed, as the user reads it inside a
// Chinese message: the usual causes (no permission, a full disk, a missing
// file or folder, a read-only disk ...) in Chinese, whatever the locale, and
// any other cause by the system's own text with its number.
#include <QString>

namespace mh {

// The cause told by an errno value (0: the cause is not known).
QString SystemErrorText(int error);

}  // namespace mh
