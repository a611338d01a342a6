// The pictures the tool's window draws itself: the start picture (also its icon) and the face of the batch button.
#include "WindowPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "ToolTitles.h"
#include "common/Gradients.h"

namespace mh::snapscale {

QImage startPicture() {
  QImage image(320, 200, QImage::Format_RGB32);
  QPainter p(&image);
  for (int y = 0; y < image.height(); ++y) {
    p.setPen(GradientRowColor(y));
    p.drawLine(0, y, image.width(), y);
  }
  p.setPen(QColor(0, 0, 160));
  QFont f = p.font();
  f.setPointSize(16);
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(kToolTitle));
  return image;
}

QPixmap batchButtonPicture() {
  QPushButton button(QStringLiteral("批量转换"));
  button.resize(button.sizeHint().width(), 48);
  return button.grab();
}

}  // namespace mh::snapscale
