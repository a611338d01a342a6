#include "CommandLine.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "QualityText.h"
#include "ResizeGeometry.h"
#include "ToolGlobals.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {

QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

const QString kTypeMismatch = QStringLiteral("类型不匹配：");
const QString kBadValue = QStringLiteral("无效的属性值：");

// One side's value of the four-switch form: pixels, a percentage of up to 100
// (through the percentage box), or above 100 a factor.
QString applySide(const QString& value, QString& pixels, QString& percent, double& factor) {
  if (value.endsWith(QLatin1Char('%'))) {
    const auto p = ResizeGeometry::parseNumber(value.chopped(1));
    if (!p) return kTypeMismatch + value;
    if (*p < 0) return kBadValue + value;
    if (*p <= 100) {
      percent = QString::number(*p);
      pixels = QStringLiteral("0");  // no picture read yet: the percentage of nothing
      factor = 0;
    } else {
      factor = *p / 100.0;
    }
    return {};
  }
  // The pixel box takes whole numbers only; text that is none would only
  // fail later without a word.
  if (!ResizeGeometry::parseNumber(value)) return kTypeMismatch + value;
  pixels = SizeBoxes::capped(value);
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

QString CommandLine::ParseCommandLine(const QString& switches, SizeBoxes& boxes, bool& reportResult) {
  const QString s = switches.toLower();
  const int n = int(s.count(QLatin1Char('/')));
  if (n == 3) {
    const QStringList parts = s.split(QLatin1Char('/'));  // "", part 1, part 2, part 3
    QualityText::setInForce(parts[1].mid(1));
    const QString v = parts[2].mid(2);
    if (v.endsWith(QLatin1Char('%'))) {
      const auto p = ResizeGeometry::parseNumber(v.chopped(1));
      if (!p) return kTypeMismatch + v;
      gCmdWidthFactor = gCmdHeightFactor = *p / 100.0;
      gCmdLongSide = 0;
    } else {
      const auto side = ResizeGeometry::parseNumber(v);
      if (!side || std::abs(*side) > 2e9) return kTypeMismatch + v;
      gCmdLongSide = int(ResizeGeometry::roundHalfEven(*side));
    }
    reportResult = parts[3] == QLatin1String("r1");
    return {};
  }
  if (n == 4) {
    gCmdLongSide = 0;
    const int q = int(s.indexOf(QLatin1String("/q")));
    const int w = int(s.indexOf(QLatin1String("/w")));
    const int h = int(s.indexOf(QLatin1String("/h")));
    const int r = int(s.indexOf(QLatin1String("/r")));
    if (q >= 0 && w > q) QualityText::setInForce(s.mid(q + 2, w - q - 2));
    if (w >= 0 && h > w) {
      const QString failure = applySide(s.mid(w + 2, h - w - 2), boxes.width, boxes.widthPercent, gCmdWidthFactor);
      if (!failure.isEmpty()) return failure;
    }
    if (h >= 0 && r > h) {
      const QString failure =
          applySide(s.mid(h + 2, r - h - 2), boxes.height, boxes.heightPercent, gCmdHeightFactor);
      if (!failure.isEmpty()) return failure;
    }
    if (r >= 0 && r != s.size() - 2) reportResult = s.mid(r + 2) == QLatin1String("1");
    return {};
  }
  dialogs().message(QStringLiteral("调用参数不正确：") + s, QString::fromUtf8(kToolTitle), Dialogs::Icon::Warning);
  reportResult = false;
  return {};
}

}  // namespace mh::snapscale
