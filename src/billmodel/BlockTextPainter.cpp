#include "BlockTextPainter.h"

#include <QImage>
#include <QPainter>
#include <QTextLayout>

namespace mh {

namespace {

constexpr double kMmPerInch = 25.4;

double layoutUnits(double mm) { return mm * kTextLayoutDpi / kMmPerInch; }
double layoutUnitsToMm(double units) { return units * kMmPerInch / kTextLayoutDpi; }

// The device the layout takes its resolution from: a 1x1 picture that says
// kTextLayoutDpi. Read only, so sharing it between threads is safe.
const QPaintDevice* layoutDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = int(kTextLayoutDpi / kMmPerInch * 1000.0 + 0.5);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
  }();
  return &device;
}

QString normalisedBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  text.replace(QChar(u'\n'), QChar::LineSeparator);
  return text;
}

Qt::Alignment horizontalAlignment(BlockAlignment a) {
  switch (a) {
    case BlockAlignment::Right:
      return Qt::AlignRight;
    case BlockAlignment::Centre:
      return Qt::AlignHCenter;
    case BlockAlignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

// The block's text laid out in layout units, line 0's top at y = 0 and the
// block's left edge at x = 0.
class BlockLayout {
 public:
  BlockLayout(const TemplateBlock& block, const QString& text)
      : laid_(normalisedBreaks(text)), layout_(laid_, BlockFont(block), layoutDevice()) {
    QTextOption option(horizontalAlignment(block.align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    const double width = layoutUnits(block.width.mm());
    const double lineWidth = width > 0 ? width : 1e9;
    layout_.beginLayout();
    double y = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout_.endLayout();
  }

  QStringList lines() const {
    QStringList lines;
    for (int i = 0; i < layout_.lineCount(); ++i) {
      const QTextLine line = layout_.lineAt(i);
      QString part = laid_.mid(line.textStart(), line.textLength());
      while (!part.isEmpty() && part.back() == QChar::LineSeparator) part.chop(1);
      lines.append(part);
    }
    return lines;
  }

  QSizeF extent() const {
    double width = 0, height = 0;
    for (int i = 0; i < layout_.lineCount(); ++i) {
      const QTextLine line = layout_.lineAt(i);
      width = qMax(width, line.naturalTextWidth());
      height = line.y() + line.height();
    }
    return QSizeF(width, height);
  }

  void draw(QPainter& painter, const QPointF& origin) { layout_.draw(&painter, origin); }

 private:
  QString laid_;
  QTextLayout layout_;
};

}  // namespace

QFont BlockFont(const TemplateBlock& block) {
  QFont font(block.fontFace);
  font.setPointSizeF(qMax(0.1, double(block.fontPoints)));
  font.setBold(block.bold);
  font.setItalic(block.italic);
  font.setUnderline(block.underline);
  // Unhinted outlines at their design size: hinting would snap them to the
  // pixels of one device and make the lines break differently on another.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QStringList BlockTextLines(const TemplateBlock& block, const QString& text) {
  if (text.isEmpty()) return {};
  return BlockLayout(block, text).lines();
}

QSizeF BlockTextExtentMm(const TemplateBlock& block, const QString& text) {
  if (text.isEmpty()) return {};
  const QSizeF units = BlockLayout(block, text).extent();
  return QSizeF(layoutUnitsToMm(units.width()), layoutUnitsToMm(units.height()));
}

void PaintBlockText(QPainter& painter, const TemplateBlock& block, const QString& text, const Resolution& res,
                    const QPointF& offsetMm) {
  if (text.isEmpty()) return;
  BlockLayout layout(block, text);
  painter.save();
  // One scale from layout units to the device's pixels; the block's corner
  // in layout units, so nothing is rounded to the device on the way.
  painter.scale(res.dpiX / kTextLayoutDpi, res.dpiY / kTextLayoutDpi);
  painter.setPen(block.color());
  layout.draw(painter,
              QPointF(layoutUnits(block.left.mm() + offsetMm.x()), layoutUnits(block.top.mm() + offsetMm.y())));
  painter.restore();
}

}  // namespace mh
