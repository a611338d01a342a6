#pragma once
// Converting one picture: the size boxes of the single-picture panel, the
// sizes they take when a picture is opened, the output name beside the source
// and the result text.
#include <QString>

#include <QSize>
#include <optional>

#include "ConversionSettings.h"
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

// What a command line asks for over the boxes: a factor per side (0 = none),
// or the pixels of the longer side (0 = none).
struct CommandSizes {
  double widthFactor = 0;
  double heightFactor = 0;
  int longSide = 0;
};

class SingleConversion {
 public:
  // The sizes the boxes take when a picture of srcWidth x srcHeight is
  // opened: the percentage where the pixel box holds "0" (or, in the window,
  // half the picture), then the command line's factors and longer side.
  // command: nullopt when the picture is opened in the window.
  static void fillSizeBoxes(SizeBoxes& boxes, int srcWidth, int srcHeight,
                            const std::optional<CommandSizes>& command = std::nullopt);

  // The output beside the source: the source path without the extension of
  // its file name, "(", width, "x", height, ")." and the format word.
  static QString outputPath(const QString& source, const QString& widthText, const QString& heightText,
                            const QString& format);

  // The output path of this source: outputPath(), unless another picture of
  // the same folder comes first in the folder's list and would give the same
  // name; then that name numbered "_2", "_3" ... (the batch's rule), so a
  // conversion never replaces another file's output.
  static QString ownOutputPath(const PictureEngine& engine, const QString& source, const QString& widthText,
                               const QString& heightText, const QString& format);

  // The one line that says why source cannot be converted (checked by engine).
  static QString problemText(const PictureEngine& engine, const PictureCheck& check, const QString& source);

  struct Result {
    bool converted = false;
    QString outputPath;
    QString resultText;  // the text of the result box when converted
    QString failure;     // when not converted: what failed and why
    bool failureShown = false;  // the engine's own error box has said so already
  };

  // The unattended run: opens source (filling the boxes from its size and
  // the command line's sizes) and converts it with settings at the size of
  // the boxes.
  static Result openAndConvert(const PictureEngine& engine, const QString& source, SizeBoxes& boxes,
                               const ConversionSettings& settings, const CommandSizes& command);

  // Converts source with settings at the size of the boxes. The output is
  // named by the whole numbers really used, whatever way the boxes wrote
  // them. sourceSize: of the picture read last, for the result's factors.
  static Result convert(const PictureEngine& engine, const QString& source, const SizeBoxes& boxes,
                        const ConversionSettings& settings, QSize sourceSize, const CommandSizes& command = {});

  static QString resultText(const QString& source, qint64 sourceBytes, const QString& output, qint64 outputBytes,
                            const SizeBoxes& boxes, const QString& qualityText, QSize sourceSize,
                            const CommandSizes& command);
};

}  // namespace mh::snapscale
