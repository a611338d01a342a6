#pragma once
// The picture tool's own settings file mhResizerSet.ini in the folder
// "图片缩图宝" of the user's documents folder, section 公共参数: the last output
// format, the fill switch, the fill colour and the JPEG quality; and, set by
// hand only, the largest picture the tool opens (key 像素上限, in millions of
// pixels, 100 when missing).
#include <QString>
#include <QtGlobal>

#include "ConversionSettings.h"

namespace mh::snapscale {

class ToolSettings {
 public:
  static constexpr const char* kPixelLimitKey = "像素上限";

  // The settings file of a folder; "" stands for defaultFolder().
  explicit ToolSettings(const QString& folder = {});

  // The documents folder followed by "图片缩图宝/".
  static QString defaultFolder();
  // The folder, always ending in "/".
  const QString& folder() const { return folder_; }
  // folder() + "mhResizerSet.ini".
  QString file() const;

  // The fill switch, the fill colour and the quality stored (the format is
  // never stored as in force: a run starts with none chosen). A missing
  // colour becomes the button-face colour and is written to the file at once.
  ConversionSettings load() const;
  // The picture engine's pixel limit the file sets (pixelLimitFrom its 像素上限).
  qint64 pixelLimit() const;

  // The pixel limit a stored 像素上限 text stands for (millions of pixels);
  // the engine's default when it is missing or no positive number.
  static qint64 pixelLimitFrom(const QString& megapixels);

  // Stores the three values of the settings dialog; an empty quality is not
  // written and the file keeps its previous value.
  void save(bool fillEdges, qint32 fillColour, const QString& quality) const;

  // The last format chosen in the format menu ("jpg", "png", "gif", "bmp"),
  // "" when none was stored.
  QString lastFormat() const;
  void saveLastFormat(const QString& word) const;

 private:
  QString read(const QString& key) const;
  void write(const QString& key, const QString& value) const;

  QString folder_;
};

}  // namespace mh::snapscale
