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
