#pragma once
// The striped colour gradients painted as the background of the dialogs and
// panels: one line per pixel row in RGB(min(|255 - y|, 255), 222, 222), or
// one line per pixel column in RGB(min(|205 - x|, 255), 175, 255) from y = 1
// down (row 0 keeps what was there).
#include <QColor>
#include <QSize>

class QPainter;
class QWidget;

namespace mh {

class PictureBox;

// Colour of pixel row y and of pixel column x.
QColor GradientRowColor(int y);
QColor GradientColumnColor(int x);

// Paints an area of the given size, from (0, 0), onto the painter.
void PaintGradientRows(QPainter& painter, const QSize& size);
void PaintGradientColumns(QPainter& painter, const QSize& size);

// Paints the whole inner area of a picture box into its persistent image.
void PaintGradientRows(PictureBox& target);
void PaintGradientColumns(PictureBox& target);

// Any other widget (a dialog, a panel): the gradient becomes its background
// for its current size, under its child widgets, until painted again (call it
// again after a resize). A PictureBox is painted as above.
void PaintGradientRows(QWidget& target);
void PaintGradientColumns(QWidget& target);

// The same, painted again after every resize of the widget for as long as
// it lives: for dialogs whose size is settled by their layout or the screen.
void KeepGradientRows(QWidget& target);
void KeepGradientColumns(QWidget& target);

}  // namespace mh
