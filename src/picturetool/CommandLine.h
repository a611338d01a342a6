#pragma once
// The tool's command line: a picture or folder path alone, or a picture path
// followed by the switch text ("/q85/w80/h54/r0", or the three-part form
// "/q90/lw800/r0").
//
// Paths here contain "/" themselves, so the path is taken first (between
// double quotes, or the whole argument list when that names a file or
// folder, or everything before the last blank that starts "/q"), and only the
// rest is read as switches. Arguments split apart by a shell are joined back
// with single blanks first.
#include <QString>
#include <QStringList>

#include "SingleConversion.h"

namespace mh::snapscale {

class CommandLine {
 public:
  QString path;      // the picture or folder, without quotes
  QString switches;  // the switch text, blanks removed; "" for a lone path

  static CommandLine split(const QStringList& arguments);

  // Applies the switch text: quality (into settings, for this run only),
  // target sizes (into boxes) or factors and longer side (into sizes), and
  // whether the result box is shown. Returns "" to go on, or a description of what
  // could not be read (then nothing is converted). A wrong number of switches
  // is shown as "调用参数不正确：" with the switches, and the run goes on with
  // the start-up sizes and no result box.
  static QString parseCommandLine(const QString& switches, SizeBoxes& boxes, CommandSizes& sizes,
                                  ConversionSettings& settings, bool& reportResult);
};

}  // namespace mh::snapscale
