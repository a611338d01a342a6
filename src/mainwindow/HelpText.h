#pragma once
// Reading the help text of hlp.txt.
#include <QString>

namespace mh {

// The help text of hlp.txt (GBK): every line trimmed, joined with CR LF,
// blank lines kept. "" when the file is missing.
QString ReadHelpText(const QString& path);

}  // namespace mh
