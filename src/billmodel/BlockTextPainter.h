#pragma once
// Draws the text of text blocks onto any painter: the design canvas, the
// print preview, the printer, a PDF and test images all go through here, so a
// block's text lands on paper where the canvas shows it.
//
// A block's text is laid out once in document units, whatever the surface:
// the font is sized in points without hinting and the lines are broken at
// the block's width at the fixed layout resolution kTextLayoutDpi (never the
// screen's or a printer's), so line breaks, line positions and text extents
// are the same on every device. Drawing only scales that layout onto the
// painter's device.
//
// The painter's device units must be pixels of res (a QImage made at that
// resolution, a printer or PDF writer at its resolution with no scaling, the
// screen at its logical resolution). A block's text starts at the block's top
// edge: the first line's top, not its baseline, lies on it.
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

#include "BillTemplate.h"

class QPainter;

namespace mh {

// The resolution every block text is laid out at: 100 units a point, so a
// font of any size in hundredths of a point is a whole number of units (the
// font engine takes whole pixel sizes) and a unit is 0.0035 mm; a device of
// no one's.
inline constexpr double kTextLayoutDpi = 7200.0;

// The block's font in points, unhinted. Font names of the forms' home
// platform (宋体 and the like) resolve through the program's substitutes.
// A widget showing it (the block's editor on the canvas) turns the points
// into pixels at its own resolution.
QFont BlockFont(const TemplateBlock& block);

// The lines the block's text breaks into at its width: explicit line breaks
// (CR LF, LF, CR) and wrapping at the block's width. The same on every device.
QStringList BlockTextLines(const TemplateBlock& block, const QString& text);

// The extent of the laid-out text in millimetres: the widest line's advance
// across, the lines' heights down.
QSizeF BlockTextExtentMm(const TemplateBlock& block, const QString& text);

// Draws text in block. offsetMm shifts the block on the sheet (printer
// calibration, positive = right and down). Nothing is clipped: the printer
// draws what does not fit below the block, as the paper takes it.
void PaintBlockText(QPainter& painter, const TemplateBlock& block, const QString& text, const Resolution& res,
                    const QPointF& offsetMm = {});

class LineShapeCache;

// PaintBlockText for a renderer that draws many texts in few fonts (a batch
// of sheets): what shaping the texts taught about each font is kept, and a
// one-line text made of characters already seen side by side is set from
// that instead of being shaped again. Its glyphs land where PaintBlockText
// puts them; a text it cannot vouch for goes through PaintBlockText's own
// layout. Belongs to one thread.
class BlockTextPainter {
 public:
  BlockTextPainter();
  ~BlockTextPainter();
  BlockTextPainter(const BlockTextPainter&) = delete;
  BlockTextPainter& operator=(const BlockTextPainter&) = delete;

  void paint(QPainter& painter, const TemplateBlock& block, const QString& text, const Resolution& res,
             const QPointF& offsetMm = {});

  // The same onto a painter already scaled to layout units, for many texts
  // drawn under one scale: a PDF then writes one transform for all of them
  // rather than one for each. Sets the block's pen and leaves it set.
  void paintInLayoutUnits(QPainter& painter, const TemplateBlock& block, const QString& text,
                          const QPointF& offsetMm = {});
  // Scales a painter whose units are pixels of res to layout units.
  static void scaleToLayoutUnits(QPainter& painter, const Resolution& res);

  // Whether the texts it lays out teach it their characters' shapes (on at
  // first). Learning costs a layout of each new character alone, which only
  // texts drawn later repay.
  void setLearning(bool on) { learning_ = on; }

 private:
  // What makes a block's font (BlockFont) differ; an underline never comes
  // here.
  struct FontKey {
    QString face;
    double points = 0;
    bool bold = false, italic = false;
    bool operator==(const FontKey& o) const {
      return points == o.points && bold == o.bold && italic == o.italic && face == o.face;
    }
    friend size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.face, k.points, k.bold, k.italic); }
  };
  QHash<FontKey, std::shared_ptr<LineShapeCache>> fonts_;
  bool learning_ = true;
};

}  // namespace mh
