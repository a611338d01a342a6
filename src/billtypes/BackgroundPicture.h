#pragma once
// The background picture of a bill type is kept as a BMP whose size in pixels
// is the real paper size at the screen's resolution, so that on the canvas one
// millimetre of picture covers one millimetre of paper.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "common/Units.h"

namespace mh::billtypes {

// Whole pixels that a paper length in millimetres requires (halves to even).
int RequiredPixelsX(double mm, const Resolution& res);
int RequiredPixelsY(double mm, const Resolution& res);

// A pixel length as millimetres, written with at most seven significant
// digits: 800 px at 96 dpi -> "211.6667".
QString MillimetreTextX(int pixels, const Resolution& res);
QString MillimetreTextY(int pixels, const Resolution& res);

// The resolution at which a chosen picture file's pixels are proposed as
// paper millimetres: the one the file records when it is higher than the
// screen's (a scan's), each direction on its own, as printing reads it; the
// screen's where the file records none (a screenshot) or no higher one.
Resolution ProposalResolution(const QByteArray& pictureFile, const Resolution& screen);

// A size box's text as millimetres; nullopt when it is no number.
std::optional<double> MillimetresOf(const QString& text);

// The picture stretched over exactly size (aspect not kept), as BMP bytes.
// Empty when the picture or size is empty.
QByteArray StretchedBmp(const QImage& picture, const QSize& size);

// The help text on where background pictures come from.
QString BackgroundHelpText();

}  // namespace mh::billtypes
