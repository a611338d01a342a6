// The picture tool's own settings file mhResizerSet.ini in the user's documents folder: output format,
// fill switch and colour, JPEG quality, and the largest picture the tool opens.
#include "ToolSettings.h"

#include <QDir>

#include <cmath>

#include "PictureEngine.h"
#include "QualityText.h"
#include "ResizeGeometry.h"
#include "common/IniSettings.h"
#include "common/SpecialFolders.h"

namespace mh::snapscale {

namespace {
const QString kSection = QStringLiteral("公共参数");

QString withSeparator(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}
}  // namespace

QString ToolSettings::defaultFolder() {
  QString documents = SpecialFolderPath(SpecialFolder::Documents);
  if (documents.isEmpty()) documents = QDir::homePath();
  return withSeparator(documents) + QStringLiteral("图片缩图宝/");
}

ToolSettings::ToolSettings(const QString& folder)
    : folder_(folder.isEmpty() ? defaultFolder() : withSeparator(folder)) {}

QString ToolSettings::file() const { return folder_ + QStringLiteral("mhResizerSet.ini"); }

QString ToolSettings::read(const QString& key) const { return ReadIniValue(kSection, key, file()); }

void ToolSettings::write(const QString& key, const QString& value) const {
  // The folder comes into being with the first value written into it.
  QDir().mkpath(QFileInfo(file()).absolutePath());
  WriteIniValue(kSection, key, value, file());
}

ConversionSettings ToolSettings::load() const {
  ConversionSettings settings;
  settings.fillEdges = read(QStringLiteral("填充空边")) == QLatin1String("1");

  const QString colour = read(QStringLiteral("填充色"));
  if (colour.isEmpty()) {
    settings.fillColour = kButtonFaceColour;
    write(QStringLiteral("填充色"), QString::number(settings.fillColour));
  } else {
    // Only whole numbers are ever written; a hand-edited other text leaves
    // the button face in force without touching the file.
    bool ok = false;
    const qint64 n = colour.trimmed().toLongLong(&ok);
    settings.fillColour = ok ? qint32(quint32(quint64(n))) : kButtonFaceColour;
  }

  const QString quality = read(QStringLiteral("保存质量"));
  settings.qualityText = QualityText::inForce(ResizeGeometry::parseNumber(quality) ? quality : QStringLiteral("85"));
  return settings;
}

qint64 ToolSettings::pixelLimit() const { return pixelLimitFrom(read(QString::fromUtf8(kPixelLimitKey))); }

qint64 ToolSettings::pixelLimitFrom(const QString& megapixels) {
  // Set by hand only; anything that is no positive number keeps the default.
  const auto n = ResizeGeometry::parseNumber(megapixels);
  if (!n || !std::isfinite(*n) || *n <= 0) return PictureEngine::kDefaultPixelLimit;
  return qint64(std::min(*n, 1e12) * 1e6);
}

void ToolSettings::save(bool fillEdges, qint32 fillColour, const QString& quality) const {
  write(QStringLiteral("填充空边"), fillEdges ? QStringLiteral("1") : QStringLiteral("0"));
  write(QStringLiteral("填充色"), QString::number(fillColour));
  if (!quality.trimmed().isEmpty()) write(QStringLiteral("保存质量"), quality);
}

QString ToolSettings::lastFormat() const { return read(QStringLiteral("上次格式")); }

void ToolSettings::saveLastFormat(const QString& word) const { write(QStringLiteral("上次格式"), word.toLower()); }

}  // namespace mh::snapscale
