#pragma once
// Pictures in picture boxes: the background picture a bill type keeps in the
// main database, an image file drawn fitted or stretched, and one box's image
// copied into another with its aspect kept.
//
// Qt decodes and draws the images (JPEG, BMP and the other formats it reads),
// so there is no drawing library to start before and stop after each drawing.
#include <QRect>
#include <QSize>
#include <QString>

namespace mh {

class PictureBox;

// The notice written into a box whose row keeps no picture.
inline constexpr const char* kNoPictureNotice = "无票据影印照片";

// Shows the picture that column fieldIndex (0-based) of the row of table
// whose keyColumn equals keyValue keeps in the main database (MainDatabasePath()),
// for instance LoadPictureField("zhong", "票据代码", code, 8, canvas).
// No such row: the box is left as it is. A Null column: the box is cleared,
// shown, and carries the notice once, centred across and a little above the
// middle. Otherwise the picture goes through temp/picTemp_Fld.<index>.bmp in
// the program folder (removed afterwards, also on failure) and is drawn
// fitted; bytes that are no picture leave the box cleared.
// Throws dao::Error when the database cannot be read; the caller reports it.
void LoadPictureField(const QString& table, const QString& keyColumn, const QString& keyValue, int fieldIndex,
                      PictureBox& box);

// Where an image of size image lands in a box of inner size box.
// fit true and the image larger than the box in either direction: a
// wider-than-high image takes the box's width, any other the box's height,
// centred the other way (it may overflow and be clipped); fit true and the
// image not larger: its own size, centred; fit false: the whole box.
// An empty rectangle for an image without area.
// Divisions are rounded halves to even.
QRect fitRectForImage(const QSize& image, const QSize& box, bool fit);

// Draws the image file into the box at fitRectForImage. A file that is
// missing or no image draws nothing. When the box cannot be drawn on,
// "出现错误！" titled "错误" is shown and the program goes on.
void GdiDrawImageFile(const QString& path, PictureBox& box, bool fit);

// Where a source of inner size source lands in a target of inner size target:
// a strictly wider-than-high source fills the target's width, any other its
// height, centred the other way, also when the source is smaller. An empty
// rectangle for a source without area.
QRect fitRectForAspect(const QSize& source, const QSize& target);

// Clears target and paints source's whole image into fitRectForAspect. A
// source without area leaves the target cleared.
void FitPictureInto(const PictureBox& source, PictureBox& target);

}  // namespace mh
