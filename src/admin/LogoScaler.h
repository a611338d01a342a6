#pragma once
// Makes the organisation's logo skin/CORP_LOGO.jpg (80 x 54 pixels) from a
// chosen picture with the picture tool's command line.
//
// The chosen picture is copied to a working file beside the logo and scaled
// from there, so the logo in use is replaced only by the tool's finished
// output, in one rename: a missing tool, a tool that fails or does not end
// within the time limit leaves the old logo as it was. Leftovers of an
// earlier attempt are removed before the tool starts, so an old output never
// passes for a new one. While the tool runs the window keeps painting.
#include <QString>

namespace mh::admin {

class LogoScaler {
 public:
  // skin/CORP_LOGO.jpg and tools/snapscale of the program folder.
  static QString logoPath();
  static QString toolPath();
  // The switches that make the logo: JPEG quality 85, 80 x 54 pixels, no
  // result message.
  static QString Switches() { return QStringLiteral("/q85/w80/h54/r0"); }

  // Longest wait for the tool, in milliseconds.
  int timeoutMs = 30000;

  // Makes the logo from the picture; true when CORP_LOGO.jpg is the new
  // logo. Every failure is told to the user here.
  bool make(const QString& picture);

 private:
  static QString workPath();
  static QString outputPath();
  static void removeLeftovers();
};

}  // namespace mh::admin
