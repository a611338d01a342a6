#include "WindowPictures.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPushButton>

#include "PictureToolWindow.h"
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

QIcon notAPictureIcon() {
  QImage image(PictureToolWindow::kListPreviewWidth, PictureToolWindow::kListPreviewHeight, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setPen(QPen(QColor(200, 0, 0), 3));
  p.drawLine(18, 10, 46, 38);
  p.drawLine(46, 10, 18, 38);
  return QIcon(QPixmap::fromImage(image));
}

QIcon pendingIcon() {
  QImage image(PictureToolWindow::kListPreviewWidth, PictureToolWindow::kListPreviewHeight, QImage::Format_ARGB32);
  image.fill(QColor(230, 230, 230));
  return QIcon(QPixmap::fromImage(image));
}

QIcon fittedIcon(const QImage& image) {
  // Every icon the same size, the picture centred in it.
  QImage canvas(PictureToolWindow::kListPreviewWidth, PictureToolWindow::kListPreviewHeight, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  p.drawImage((canvas.width() - image.width()) / 2, (canvas.height() - image.height()) / 2, image);
  return QIcon(QPixmap::fromImage(canvas));
}

QPixmap batchButtonPicture() {
  QPushButton button(QStringLiteral("批量转换"));
  button.resize(button.sizeHint().width(), 48);
  return button.grab();
}

}  // namespace mh::snapscale
