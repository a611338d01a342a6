// Draws the text of text blocks onto any painter: the design canvas, the print preview, the printer, a PDF and test
// images all go through here, so a block's text lands on paper where the canvas shows it.
#include "BlockTextPainter.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "LineShapeCache.h"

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

  int lineCount() const { return layout_.lineCount(); }
  QTextLine line(int i) const { return layout_.lineAt(i); }
  QList<QGlyphRun> glyphRuns() const { return layout_.glyphRuns(); }

 private:
  QString laid_;
  QTextLayout layout_;
};

// The layout's fixed-point steps (1/64 unit) and its widest line.
constexpr qint64 kFixedMax = INT_MAX / 256;
qint64 toFixed(double units) { return qint64(units * 64); }  // truncated, as the layout takes a position
qint64 exactFixed(double units) { return std::llround(units * 64); }

qint64 lineWidthOf(const TemplateBlock& block) {
  const double width = layoutUnits(block.width.mm());
  return toFixed(qBound(0.0, width > 0 ? width : 1e9, double(kFixedMax)));
}

// Where the layout starts a line of that advance in the block: the free
// space goes before the text (right) or half of it (centre); a block without
// a width has an unbounded line, always started at its left.
qint64 alignedStart(const TemplateBlock& block, qint64 advance) {
  const qint64 line = lineWidthOf(block);
  if (line == kFixedMax * 64) return 0;
  switch (block.align) {
    case BlockAlignment::Right:
      return line - advance;
    case BlockAlignment::Centre:
      return (line - advance) / 2;
    case BlockAlignment::Left:
      break;
  }
  return 0;
}

// Characters set from remembered shapes: printable ASCII but the space, CJK
// punctuation (but its combining tone marks), ideographs and fullwidth forms. Spaces (which a line's end
// treats apart), line breaks, marks, surrogates and scripts whose letters
// join are always shaped. Adds the kind of script c brings to context.
bool settable(char16_t c, int& context) {
  if (c > 0x20 && c < 0x7f) {
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') context |= LineShapeCache::WithLetters;
    return true;
  }
  const bool toneMark = c >= 0x302a && c <= 0x302f;  // combining, with the ideograph before
  if ((c > 0x3000 && c < 0x3040 && !toneMark) || (c >= 0x3400 && c < 0x4dc0) || (c >= 0x4e00 && c < 0xa000)) {
    context |= LineShapeCache::WithIdeographs;
    return true;
  }
  if (c > 0xff00 && c < 0xff5f) {
    const bool letter = (c >= 0xff21 && c <= 0xff3a) || (c >= 0xff41 && c <= 0xff5a);
    context |= letter ? LineShapeCache::WithLetters : LineShapeCache::WithIdeographs;
    return true;
  }
  return false;
}

// One glyph of a laid-out text: its font, index and pen position on its
// line's baseline, in 1/64 units from the layout's origin.
struct LaidGlyph {
  QRawFont font;
  quint32 glyph = 0;
  qint64 x = 0, y = 0;
};

QVector<LaidGlyph> laidGlyphs(const BlockLayout& layout) {
  QVector<LaidGlyph> glyphs;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      glyphs.append({run.rawFont(), indexes[i], exactFixed(positions[i].x()), exactFixed(positions[i].y())});
  }
  std::stable_sort(glyphs.begin(), glyphs.end(),
                   [](const LaidGlyph& a, const LaidGlyph& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return glyphs;
}

// A glyph placed from remembered shapes, as LaidGlyph, and whether the next
// character follows it on the same line.
struct PlacedGlyph {
  const LineShapeCache::Character* shape = nullptr;
  qint64 x = 0, y = 0;
  bool lineGoesOn = false;
};

// The text laid out from its characters' remembered shapes the way the
// layout breaks and aligns lines: words (the runs between the places a line
// may break) fill a line while their advances fit its width. Nothing when a
// character is unknown or the layout's own judgement would decide: a word
// that fits only if its last glyph's ink stays inside the line, a word wider
// than a line, a right or centred line whose last glyph's ink may reach past
// its advance.
std::optional<QVector<PlacedGlyph>> placeFromShapes(const LineShapeCache& shapes, const TemplateBlock& block,
                                                    const QString& text) {
  const qsizetype n = text.size();
  QVector<PlacedGlyph> placed(n);
  // One script run holds the whole text (digits and punctuation go with the
  // ideographs or letters around them), and every line takes the run's
  // ascent and descent: the largest of any of its characters.
  qint64 ascent = 0, descent = 0, total = 0, overhang = 0;
  for (qsizetype i = 0; i < n; ++i) {
    placed[i].shape = shapes.character(text[i].unicode());
    if (!placed[i].shape) return std::nullopt;
    ascent = qMax<qint64>(ascent, placed[i].shape->ascent);
    descent = qMax<qint64>(descent, placed[i].shape->descent);
    total += placed[i].shape->advance;
    overhang = qMax<qint64>(overhang, placed[i].shape->overhang);
  }
  const qint64 width = lineWidthOf(block);

  // Lines as [from, to) of the text; one line when all of it fits with the
  // widest overhang to spare, whatever the words.
  QVector<std::pair<qsizetype, qsizetype>> lines;
  if (total + overhang <= width) {
    lines.append({0, n});
  } else {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype lineFrom = 0, lineTo = 0, wordFrom = 0;
    qint64 lineAdvance = 0;
    while (wordFrom < n) {
      qsizetype wordTo = breaks.toNextBoundary();
      while (wordTo > 0 && wordTo < n && !(breaks.boundaryReasons() & QTextBoundaryFinder::BreakOpportunity))
        wordTo = breaks.toNextBoundary();
      if (wordTo <= wordFrom || wordTo > n) wordTo = n;
      qint64 advance = 0;
      for (qsizetype i = wordFrom; i < wordTo; ++i) advance += placed[i].shape->advance;
      if (lineTo > lineFrom && lineAdvance + advance > width) {
        lines.append({lineFrom, lineTo});
        lineFrom = lineTo = wordFrom;
        lineAdvance = 0;
      }
      if (lineAdvance + advance + placed[wordTo - 1].shape->overhang > width) return std::nullopt;
      lineAdvance += advance;
      lineTo = wordTo;
      wordFrom = wordTo;
    }
    lines.append({lineFrom, lineTo});
  }

  const qint64 lineHeight = (ascent + descent + 63) & ~qint64(63);  // the layout's lines are whole units high
  double lineTop = 0;  // as the layout stacks its lines
  for (const auto& [from, to] : lines) {
    if (block.align != BlockAlignment::Left && placed[to - 1].shape->overhang > 0) return std::nullopt;
    qint64 advance = 0;
    for (qsizetype i = from; i < to; ++i) advance += placed[i].shape->advance;
    qint64 x = alignedStart(block, advance);
    const qint64 baseline = toFixed(lineTop) + ascent;
    for (qsizetype i = from; i < to; ++i) {
      placed[i].x = x;
      placed[i].y = baseline;
      placed[i].lineGoesOn = i + 1 < to;
      x += placed[i].shape->advance;
    }
    lineTop += double(lineHeight) / 64;
  }
  return placed;
}

// Lays out the characters of text that shapes does not know yet, each alone.
bool learnCharacters(LineShapeCache& shapes, const TemplateBlock& block, const QString& text) {
  TemplateBlock alone = block;
  alone.width = Distance();
  alone.align = BlockAlignment::Left;
  for (const QChar c : text) {
    if (shapes.character(c.unicode())) continue;
    const BlockLayout layout(alone, QString(c));
    const QVector<LaidGlyph> glyphs = laidGlyphs(layout);
    if (layout.lineCount() != 1 || glyphs.size() != 1 || glyphs[0].x != 0) return false;
    const QTextLine line = layout.line(0);
    LineShapeCache::Character shape;
    shape.glyph = glyphs[0].glyph;
    shape.advance = qint32(exactFixed(line.naturalTextWidth()));
    shape.ascent = qint32(exactFixed(line.ascent()));
    shape.descent = qint32(exactFixed(line.descent()));
    if (exactFixed(line.height()) != ((shape.ascent + shape.descent + 63) & ~qint64(63))) return false;
    // The ink's right edge against the advance the glyph's metrics round to
    // whole pixels, half a pixel and a step either way.
    const qint64 inkRight = exactFixed(glyphs[0].font.boundingRect(shape.glyph).right());
    shape.overhang = qint32(qMax<qint64>(0, inkRight - shape.advance + 34));
    if (glyphs[0].y != shape.ascent) return false;
    shapes.addCharacter(c.unicode(), glyphs[0].font, shape);
  }
  return true;
}

// After text was laid out in full: when the layout put exactly the single
// characters' glyphs where their remembered shapes place them, and made each
// line exactly as wide as their advances (a kerned pair at a line's end
// shows only there), each pair of neighbours on a line is known from now on
// in this kind of text; so is a pair split by a line's end, unless the
// line's last glyph's ink may reach past its advance (the layout then
// widens the line by an amount not remembered, and the width proves
// nothing).
void learnPairs(LineShapeCache& shapes, const TemplateBlock& block, const QString& text, int context,
                const BlockLayout& layout) {
  if (!learnCharacters(shapes, block, text)) return;
  const std::optional<QVector<PlacedGlyph>> placed = placeFromShapes(shapes, block, text);
  if (!placed) return;
  const QVector<LaidGlyph> laid = laidGlyphs(layout);
  if (laid.size() != placed->size()) return;
  QVector<bool> widthShown;  // by line
  qint64 lineAdvance = 0;
  for (qsizetype i = 0; i < laid.size(); ++i) {
    const PlacedGlyph& p = (*placed)[i];
    if (laid[i].glyph != p.shape->glyph || laid[i].font != shapes.font(p.shape->font) || laid[i].x != p.x ||
        laid[i].y != p.y)
      return;
    lineAdvance += p.shape->advance;
    if (p.lineGoesOn) continue;
    const int line = int(widthShown.size());
    if (line >= layout.lineCount()) return;
    widthShown.append(p.shape->overhang == 0);
    if (widthShown.back() && exactFixed(layout.line(line).naturalTextWidth()) != lineAdvance) return;
    lineAdvance = 0;
  }
  shapes.addPair(context, 0, text.front().unicode());
  shapes.addPair(context, text.back().unicode(), 0);
  int line = 0;
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    const bool split = !(*placed)[i].lineGoesOn;
    if (!split || widthShown[line]) shapes.addPair(context, text[i].unicode(), text[i + 1].unicode());
    if (split) ++line;
  }
}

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

BlockTextPainter::BlockTextPainter() = default;
BlockTextPainter::~BlockTextPainter() = default;

void BlockTextPainter::scaleToLayoutUnits(QPainter& painter, const Resolution& res) {
  painter.scale(res.dpiX / kTextLayoutDpi, res.dpiY / kTextLayoutDpi);
}

void BlockTextPainter::paint(QPainter& painter, const TemplateBlock& block, const QString& text,
                             const Resolution& res, const QPointF& offsetMm) {
  if (text.isEmpty()) return;
  painter.save();
  scaleToLayoutUnits(painter, res);
  paintInLayoutUnits(painter, block, text, offsetMm);
  painter.restore();
}

void BlockTextPainter::paintInLayoutUnits(QPainter& painter, const TemplateBlock& block, const QString& text,
                                          const QPointF& offsetMm) {
  if (text.isEmpty()) return;
  const QPointF origin(layoutUnits(block.left.mm() + offsetMm.x()), layoutUnits(block.top.mm() + offsetMm.y()));
  int context = LineShapeCache::Plain;
  bool settableText = !block.underline;  // an underline is the layout's to draw
  for (const QChar c : text) settableText = settableText && settable(c.unicode(), context);
  // Ideographs and letters together make several script runs, and which run
  // the digits and punctuation join (and so which font's fallback sets
  // them) depends on the order: such a text is the layout's.
  const int mixed = LineShapeCache::WithIdeographs | LineShapeCache::WithLetters;
  if ((context & mixed) == mixed) settableText = false;
  std::shared_ptr<LineShapeCache> shapes;
  if (settableText) {
    const FontKey font{block.fontFace, block.fontPoints, block.bold, block.italic};
    shapes = fonts_.value(font);
    if (!shapes) fonts_.insert(font, shapes = std::make_shared<LineShapeCache>());
  }
  // Set from remembered shapes only when every neighbouring pair, the
  // text's two ends included, was seen side by side in this kind of text.
  std::optional<QVector<PlacedGlyph>> placed;
  if (shapes) {
    bool known = shapes->hasPair(context, 0, text.front().unicode()) &&
                 shapes->hasPair(context, text.back().unicode(), 0);
    for (qsizetype i = 0; known && i + 1 < text.size(); ++i)
      known = shapes->hasPair(context, text[i].unicode(), text[i + 1].unicode());
    if (known) placed = placeFromShapes(*shapes, block, text);
  }

  painter.setPen(block.color());
  if (!placed) {
    BlockLayout layout(block, text);
    layout.draw(painter, origin);
    if (shapes && learning_) learnPairs(*shapes, block, text, context, layout);
  } else {
    // As the layout draws its lines: from the block's corner taken to the
    // layout's fixed-point steps, one run of glyphs per font and line.
    const qint64 left = toFixed(origin.x()), top = toFixed(origin.y());
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (qsizetype i = 0; i < placed->size(); ++i) {
      const PlacedGlyph& p = (*placed)[i];
      indexes.append(p.shape->glyph);
      positions.append(QPointF(double(left + p.x) / 64, double(top + p.y) / 64));
      if (!p.lineGoesOn || (*placed)[i + 1].shape->font != p.shape->font) {
        QGlyphRun run;
        run.setRawFont(shapes->font(p.shape->font));
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(), run);
        indexes.clear();
        positions.clear();
      }
    }
  }
}

}  // namespace mh
