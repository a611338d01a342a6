/*
 * Lays a template block's text out as it is printed. The font is sized in pixels from the block's
 * points at a given resolution, every style of line break becomes a line separator, and lines wrap
 * at the block's width with its alignment. BlockTextLines and PaintBlockText both go through the
 * same layout helper, so the lines listed are the lines drawn. The first returns each line's text;
 * the second draws the layout at the block's corner shifted by an offset in millimetres.
 */
#include "BlockTextPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace mh {

namespace {

QString normalisedBreaks(QString text) {
  // "\r\n" is replaced first so that the pair becomes one break, not two. Then any lone "\r" is
  // replaced, and every break becomes a line separator, which QTextLayout breaks at within a
  // single paragraph.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  text.replace(QChar(u'\n'), QChar::LineSeparator);
  return text;
}

Qt::Alignment horizontalAlignment(BlockAlignment a) {
  switch (a) {
    case BlockAlignment::Right: return Qt::AlignRight;
    case BlockAlignment::Centre: return Qt::AlignHCenter;
    case BlockAlignment::Left: break;
  }
  return Qt::AlignLeft;
}

// Lays text out at width pixels; calls visit(line) for each line in order.
template <typename Visit>
void layOut(const QString& text, const QFont& font, double widthPx, Qt::Alignment align, Visit visit) {
  QTextLayout layout(normalisedBreaks(text), font);
  QTextOption option(align);
  // A word wider than the block is broken mid-word rather than left running past the edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  // A width of 0 or less leaves lines unbounded, so they end only at the line separators.
  const double lineWidth = widthPx > 0 ? widthPx : 1e9;
  double y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(lineWidth);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  // visit is called once with the whole layout after endLayout, when every line's position is
  // final.
  visit(layout);
}

}  // namespace

QFont BlockFont(const TemplateBlock& block, const Resolution& res) {
  QFont font(block.fontFace);
  // Whole pixels, as a text box on the screen shows them; at printer
  // resolutions the rounding is far below a tenth of a millimetre.
  font.setPixelSize(qMax(1, int(std::lround(block.fontPoints * res.dpiY / 72.0))));
  font.setBold(block.bold);
  font.setItalic(block.italic);
  font.setUnderline(block.underline);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QStringList BlockTextLines(const TemplateBlock& block, const QString& text, const Resolution& res) {
  QStringList lines;
  if (text.isEmpty()) return lines;
  // laid is the same text the layout holds, so each line's textStart and textLength index into it.
  const QString laid = normalisedBreaks(text);
  layOut(text, BlockFont(block, res), block.width.pixelsX(res), horizontalAlignment(block.align),
         [&](QTextLayout& layout) {
           for (int i = 0; i < layout.lineCount(); ++i) {
             const QTextLine line = layout.lineAt(i);
             QString part = laid.mid(line.textStart(), line.textLength());
             while (!part.isEmpty() && part.back() == QChar::LineSeparator) part.chop(1);
             lines.append(part);
           }
         });
  return lines;
}

void PaintBlockText(QPainter& painter, const TemplateBlock& block, const QString& text, const Resolution& res,
                    const QPointF& offsetMm) {
  if (text.isEmpty()) return;
  // The offset is added in millimetres before converting, with each axis converted at its own
  // resolution.
  const QPointF origin(Distance::fromMm(block.left.mm() + offsetMm.x()).pixelsX(res),
                       Distance::fromMm(block.top.mm() + offsetMm.y()).pixelsY(res));
  const double widthPx = block.width.pixelsX(res);
  // save and restore keep the pen set here from reaching the caller's painter.
  painter.save();
  painter.setPen(block.color());
  layOut(text, BlockFont(block, res), widthPx, horizontalAlignment(block.align), [&](QTextLayout& layout) {
    layout.draw(&painter, origin);
  });
  painter.restore();
}

}  // namespace mh
