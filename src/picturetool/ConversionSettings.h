#pragma once
// What a conversion is made with: the output format, whether blank edges are
// filled and with which colour, and the JPEG quality. The window owns one for
// its whole run (its settings dialog and format menu change it); an unattended
// run owns its own, read from the settings file and changed by the command
// line for that run only.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace mh::snapscale {

// Colour number of the system's button face (a system colour: top bit set).
inline constexpr qint32 kButtonFaceColour = qint32(0x8000000F);

enum class OutputFormat {
  JpgByDefault,  // no format chosen in this run: JPEG, named "JPG"
  Jpg,
  Png,
  Gif,
  Bmp,
};

// The word of the format in output names and folders: "JPG" when none was
// chosen, else the format menu's lower-case word.
QString formatWord(OutputFormat format);
// The format a menu word names ("jpg", "png", "gif" or "bmp", any case).
std::optional<OutputFormat> formatOfWord(const QString& word);

struct ConversionSettings {
  OutputFormat format = OutputFormat::JpgByDefault;
  bool fillEdges = false;
  qint32 fillColour = kButtonFaceColour;
  QString qualityText = QStringLiteral("85");  // as the quality box holds it
};

}  // namespace mh::snapscale
