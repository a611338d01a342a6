#pragma once
// Converting one picture: the size boxes of the single-picture panel, the
// sizes they take when a picture is opened, the output name beside the source
// and the result text.
#include <QString>

#include "PictureEngine.h"

namespace mh::snapscale {

// The four size boxes of the single-picture panel as texts: target pixels and
// percentages of the source size. Start state: "0" pixels at 50 %.
struct SizeBoxes {
  // Larger targets are refused by the boxes themselves.
  static constexpr int kMaxPixels = 16000;

  QString width = QStringLiteral("0");
  QString height = QStringLiteral("0");
  QString widthPercent = QStringLiteral("50");
  QString heightPercent = QStringLiteral("50");

  void setWidth(const QString& text) { width = capped(text); }
  void setHeight(const QString& text) { height = capped(text); }
  static QString capped(const QString& text);
};

class SingleConversion {
 public:
  // The sizes the boxes take when a picture of srcWidth x srcHeight is
  // opened: the percentage where the pixel box holds "0" (or, interactively,
  // half the picture), then the command line's factors and longer side.
  static void fillSizeBoxes(SizeBoxes& boxes, int srcWidth, int srcHeight);

  // The output beside the source: the source path without the extension of
  // its file name, "(", width, "x", height, ")." and the format word.
  static QString outputPath(const QString& source, const QString& widthText, const QString& heightText,
                            const QString& format);

  // The output path of this source: outputPath(), unless another picture of
  // the same folder comes first in the folder's list and would give the same
  // name; then that name numbered "_2", "_3" ... (the batch's rule), so a
  // conversion never replaces another file's output.
  static QString ownOutputPath(const QString& source, const QString& widthText, const QString& heightText,
                               const QString& format);

  // The one line that says why source cannot be converted.
  static QString problemText(const PictureCheck& check, const QString& source);

  struct Result {
    bool converted = false;
    QString outputPath;
    QString resultText;  // the text of the result box when converted
    QString failure;     // when not converted: what failed and why
    bool failureShown = false;  // the engine's own error box has said so already
  };

  // Opens source (reading its size into gSourceWidth/gSourceHeight and
  // filling the boxes) and converts it into gOutputFormat ("" becomes "JPG")
  // at the size of the boxes, with the settings in force.
  static Result openAndConvert(const QString& source, SizeBoxes& boxes);

  // Converts source at the size of the boxes. The output is named by the
  // whole numbers really used, whatever way the boxes wrote them.
  static Result convert(const QString& source, const SizeBoxes& boxes);

  static QString resultText(const QString& source, qint64 sourceBytes, const QString& output, qint64 outputBytes,
                            const SizeBoxes& boxes);
};

}  // namespace mh::snapscale
