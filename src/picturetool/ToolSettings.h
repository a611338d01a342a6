#pragma once
// The picture tool's own settings file mhResizerSet.ini in the folder
// "图片缩图宝" of the user's documents folder, section 公共参数: the last output
// format, the fill switch, the fill colour and the JPEG quality; and, set by
// hand only, the largest picture the tool opens (key 像素上限, in millions of
// pixels, 100 when missing).
#include <QString>
#include <QtGlobal>

namespace mh::snapscale {

class ToolSettings {
 public:
  static constexpr const char* kPixelLimitKey = "像素上限";

  // The documents folder followed by "图片缩图宝/".
  static QString defaultFolder();
  // gSettingsFolder (defaultFolder() when it is still "") + "mhResizerSet.ini".
  static QString file();

  // Reads the fill switch, the fill colour and the quality into the values in
  // force (gFillEdges, gFillColour, gQualityText), and the pixel limit into
  // the picture engine. A missing colour becomes the button-face colour and
  // is written to the file at once.
  static void load();

  // The pixel limit a stored 像素上限 text stands for (millions of pixels);
  // the engine's default when it is missing or no positive number.
  static qint64 pixelLimitFrom(const QString& megapixels);

  // Stores the three values of the settings dialog; an empty quality is not
  // written and the file keeps its previous value.
  static void save(bool fillEdges, qint32 fillColour, const QString& quality);

  // The last format chosen in the format menu ("jpg", "png", "gif", "bmp"),
  // "" when none was stored.
  static QString lastFormat();
  static void saveLastFormat(const QString& word);

 private:
  static QString read(const QString& key);
  static void write(const QString& key, const QString& value);
};

}  // namespace mh::snapscale
