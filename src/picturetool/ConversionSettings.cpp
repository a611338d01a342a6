// What a conversion is made with: the output format, whether blank edges are filled and with which colour, and the
// JPEG quality.
#include "ConversionSettings.h"

namespace mh::snapscale {

QString formatWord(OutputFormat format) {
  switch (format) {
    case OutputFormat::JpgByDefault:
      return QStringLiteral("JPG");
    case OutputFormat::Jpg:
      return QStringLiteral("jpg");
    case OutputFormat::Png:
      return QStringLiteral("png");
    case OutputFormat::Gif:
      return QStringLiteral("gif");
    case OutputFormat::Bmp:
      return QStringLiteral("bmp");
  }
  return QStringLiteral("JPG");
}

std::optional<OutputFormat> formatOfWord(const QString& word) {
  for (OutputFormat f : {OutputFormat::Jpg, OutputFormat::Png, OutputFormat::Gif, OutputFormat::Bmp})
    if (word.compare(formatWord(f), Qt::CaseInsensitive) == 0) return f;
  return std::nullopt;
}

}  // namespace mh::snapscale
