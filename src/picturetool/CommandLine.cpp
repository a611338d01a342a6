// The tool's command line: a picture or folder path alone, or a picture path followed by the switch text
// ("/q85/w80/h54/r0", or the three-part form "/q90/lw800/r0").
#include "CommandLine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ResizeGeometry.h"
#include "ToolTitles.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {

QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// The tool's own words for a value it cannot use, followed by the switch as
// typed, so the caller sees which one.
const QString kBadQuality = QStringLiteral("图像质量(1-100)请输入数字：");
const QString kQualityOutOfRange = QStringLiteral("图像质量必须是1到100之间的整数：");
const QString kBadPixels = QStringLiteral("像素值必须是整数！");
const QString kBadFactor = QStringLiteral("请输入 大于0 的小数 或者 整数！");

QString refused(const QString& message, const QString& switchText) {
  return message + QStringLiteral("\r\n") + switchText;
}

// A whole number of pixels from 1 up, written any way a number can be
// ("1e3", "+80"); nullopt for anything else (a fraction, zero, a minus).
std::optional<qint64> wholePixels(const QString& text) {
  const auto n = ResizeGeometry::parseNumber(text);
  if (!n || !std::isfinite(*n) || *n < 1 || *n > 2e9 || std::floor(*n) != *n) return std::nullopt;
  return qint64(*n);
}

// A percentage above 0.
std::optional<double> positivePercent(const QString& text) {
  const auto p = ResizeGeometry::parseNumber(text);
  if (!p || !std::isfinite(*p) || *p <= 0 || *p > 1e6) return std::nullopt;
  return p;
}

// The quality: a whole number from 1 to 100, put in force as plain digits.
QString applyQuality(const QString& value, const QString& switchText, QString& quality) {
  const auto q = ResizeGeometry::parseNumber(value);
  if (!q) return refused(kBadQuality, switchText);
  if (std::floor(*q) != *q || *q < 1 || *q > 100) return refused(kQualityOutOfRange, switchText);
  quality = QString::number(qint64(*q));
  return {};
}

// One side's value of the four-switch form: pixels, a percentage of up to 100
// (through the percentage box), or above 100 a factor. Boxes get the numbers
// really used, so the output is named by them.
QString applySide(const QString& value, const QString& switchText, QString& pixels, QString& percent,
                  double& factor) {
  if (value.endsWith(QLatin1Char('%'))) {
    const auto p = positivePercent(value.chopped(1));
    if (!p) return refused(kBadFactor, switchText);
    if (*p <= 100) {
      percent = QString::number(*p);
      pixels = QStringLiteral("0");  // no picture read yet: the percentage of nothing
      factor = 0;
    } else {
      factor = *p / 100.0;
    }
    return {};
  }
  const auto n = wholePixels(value);
  if (!n) return refused(kBadPixels, switchText);
  pixels = SizeBoxes::capped(QString::number(*n));
  return {};
}

}  // namespace

CommandLine CommandLine::split(const QStringList& arguments) {
  CommandLine line;
  QString joined = arguments.join(QLatin1Char(' ')).trimmed();
  if (joined.isEmpty()) return line;
  if (joined.startsWith(QLatin1Char('"'))) {
    const int close = joined.indexOf(QLatin1Char('"'), 1);
    if (close >= 0) {
      line.path = joined.mid(1, close - 1).trimmed();
      line.switches = withoutBlanks(joined.mid(close + 1));
      return line;
    }
    // An opening quote that is never closed is dropped, and the rest is read
    // as if it had come without quotes.
    joined = joined.mid(1).trimmed();
  }
  if (QFileInfo::exists(joined)) {
    line.path = joined;
    return line;
  }
  static const QRegularExpression switchStart(QStringLiteral("\\s/[qQ]"));
  const int at = joined.lastIndexOf(switchStart);
  if (at < 0) {
    // A lone path may still carry the closing quote of a lost opening one.
    line.path = joined;
    if (line.path.endsWith(QLatin1Char('"'))) line.path.chop(1);
    return line;
  }
  line.path = joined.left(at).trimmed();
  if (line.path.endsWith(QLatin1Char('"'))) line.path.chop(1);
  line.switches = withoutBlanks(joined.mid(at + 1));
  return line;
}

QString CommandLine::parseCommandLine(const QString& switches, SizeBoxes& boxes, CommandSizes& sizes,
                                      ConversionSettings& settings, bool& reportResult) {
  const QString s = switches.toLower();
  const int n = int(s.count(QLatin1Char('/')));
  // Every value is checked before anything is put in force, so a refused
  // command line converts nothing and changes nothing.
  if (n == 3) {
    const QStringList parts = s.split(QLatin1Char('/'));  // "", part 1, part 2, part 3
    const QString v = parts[2].mid(2);
    const QString switchText = QLatin1Char('/') + parts[2];
    if (v.endsWith(QLatin1Char('%')) ? !positivePercent(v.chopped(1)) : !wholePixels(v))
      return refused(v.endsWith(QLatin1Char('%')) ? kBadFactor : kBadPixels, switchText);
    const QString failure = applyQuality(parts[1].mid(1), QLatin1Char('/') + parts[1], settings.qualityText);
    if (!failure.isEmpty()) return failure;
    if (v.endsWith(QLatin1Char('%'))) {
      const auto p = positivePercent(v.chopped(1));
      sizes.widthFactor = sizes.heightFactor = *p / 100.0;
      sizes.longSide = 0;
    } else {
      sizes.longSide = int(std::min<qint64>(*wholePixels(v), SizeBoxes::kMaxPixels));
    }
    reportResult = parts[3] == QLatin1String("r1");
    return {};
  }
  if (n == 4) {
    const int q = int(s.indexOf(QLatin1String("/q")));
    const int w = int(s.indexOf(QLatin1String("/w")));
    const int h = int(s.indexOf(QLatin1String("/h")));
    const int r = int(s.indexOf(QLatin1String("/r")));
    SizeBoxes sides = boxes;
    double widthFactor = sizes.widthFactor, heightFactor = sizes.heightFactor;
    QString quality = settings.qualityText;
    QString failure;
    if (q >= 0 && w > q) failure = applyQuality(s.mid(q + 2, w - q - 2), s.mid(q, w - q), quality);
    if (failure.isEmpty() && w >= 0 && h > w)
      failure = applySide(s.mid(w + 2, h - w - 2), s.mid(w, h - w), sides.width, sides.widthPercent, widthFactor);
    if (failure.isEmpty() && h >= 0 && r > h)
      failure = applySide(s.mid(h + 2, r - h - 2), s.mid(h, r - h), sides.height, sides.heightPercent, heightFactor);
    if (!failure.isEmpty()) return failure;
    boxes = sides;
    settings.qualityText = quality;
    sizes.widthFactor = widthFactor;
    sizes.heightFactor = heightFactor;
    sizes.longSide = 0;
    if (r >= 0 && r != s.size() - 2) reportResult = s.mid(r + 2) == QLatin1String("1");
    return {};
  }
  dialogs().message(QStringLiteral("调用参数不正确：") + s, QString::fromUtf8(kToolTitle), Dialogs::Icon::Warning);
  reportResult = false;
  return {};
}

}  // namespace mh::snapscale
