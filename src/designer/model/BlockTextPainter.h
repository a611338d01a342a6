#pragma once
// Draws the text of text blocks onto any painter: the design canvas, the
// print preview, the printer, a PDF and test images all go through here, so a
// block's text lands on paper where the canvas shows it.
//
// The painter's device units must be pixels of res (a QImage made at that
// resolution, a printer or PDF writer at its resolution with no scaling, the
// screen at its logical resolution). A block's text starts at the block's top
// edge: the first line's top, not its baseline, lies on it.
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>

#include "BillTemplate.h"

class QPainter;

namespace mh {

// The block's font sized in pixels of res. Font names of the forms' home
// platform (宋体 and the like) resolve through the program's substitutes.
QFont BlockFont(const TemplateBlock& block, const Resolution& res);

// The lines the block's text breaks into at its width: explicit line breaks
// (CR LF, LF, CR) and wrapping at the block's width, as the text layout does.
QStringList BlockTextLines(const TemplateBlock& block, const QString& text, const Resolution& res);

// Draws text in block. offsetMm shifts the block on the sheet (printer
// calibration, positive = right and down). Nothing is clipped: the printer
// draws what does not fit below the block, as the paper takes it.
void PaintBlockText(QPainter& painter, const TemplateBlock& block, const QString& text, const Resolution& res,
                    const QPointF& offsetMm = {});

}  // namespace mh
