// A widget's text colour set through its palette: drawn as a style sheet's "color" would be, without a style sheet's
// cost (the sheet's parser and a style of the widget's own, paid at the program's start).
#include "TextColour.h"

#include <QPalette>
#include <QWidget>

namespace mh {

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}

}  // namespace mh
