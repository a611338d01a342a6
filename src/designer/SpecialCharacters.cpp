// The special-character strip: 22 symbols in 22 cells of equal width, offered for the focused block while records are
// typed.
#include "SpecialCharacters.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace mh {

QString SpecialCharacter(int cell) {
  static const QString kChars = QStringLiteral("￥√★☆■□◆◇●○◎⊙㊣△▽※↑↓∵∴≦≧");
  if (cell < 1 || cell > kSpecialCharCount) return QString();
  return kChars.mid(cell - 1, 1);
}

// With a strip 220 wide, x = 10 is the edge between cells 1 and 2 and gives 1; x = 10.5 gives 2.
int SpecialCharCellAt(double x, double stripWidth) {
  for (int i = 1; i <= kSpecialCharCount; ++i) {
    if (stripWidth * (i - 1) / kSpecialCharCount <= x && x <= stripWidth * i / kSpecialCharCount) return i;
  }
  return 0;
}

QRectF SpecialCharCellFrame(int cell, double stripWidth, double stripHeight) {
  const double cellWidth = stripWidth / kSpecialCharCount;
  // The frame leaves one pixel at the top and bottom, keeping its border inside the strip.
  return QRectF((cell - 1) * cellWidth, 1, cellWidth, stripHeight - 2);
}

QPixmap SpecialCharStripPicture() {
  QPixmap picture(kSpecialStripWidth, kSpecialStripHeight);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(kSpecialStripHeight - 2);
  painter.setFont(font);
  painter.setPen(Qt::black);
  for (int i = 1; i <= kSpecialCharCount; ++i) {
    // Cells are taken two pixels taller and raised by one, so each character is centred over the
    // strip's full height.
    const QRectF cell = SpecialCharCellFrame(i, kSpecialStripWidth, kSpecialStripHeight + 2);
    painter.drawText(cell.translated(0, -1), Qt::AlignCenter, SpecialCharacter(i));
  }
  return picture;
}

}  // namespace mh
