// The background picture of a bill type is kept as a BMP whose size in pixels is the real paper size at the screen's
// resolution, so that on the canvas one millimetre of picture covers one millimetre of paper.
#include "BackgroundPicture.h"

#include <QBuffer>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "billmodel/PictureResolution.h"
#include "platform/DaoTypes.h"

namespace mh::billtypes {

int RequiredPixelsX(double mm, const Resolution& res) { return Distance::fromMm(mm).wholePixelsX(res); }
int RequiredPixelsY(double mm, const Resolution& res) { return Distance::fromMm(mm).wholePixelsY(res); }

QString MillimetreTextX(int pixels, const Resolution& res) {
  return QString::number(static_cast<float>(Distance::fromPixelsX(pixels, res).mm()), 'g', 7);
}
QString MillimetreTextY(int pixels, const Resolution& res) {
  return QString::number(static_cast<float>(Distance::fromPixelsY(pixels, res).mm()), 'g', 7);
}

Resolution ProposalResolution(const QByteArray& pictureFile, const Resolution& screen) {
  const QPointF dotsPerMetre = RecordedDotsPerMetre(pictureFile);
  // A resolution at or below the screen's is no scan's: it is the stamp
  // (72 ppi, 96 ppi) that cameras and editors write into pictures whose size
  // they never knew.
  Resolution res = screen;
  res.dpiX = std::max(screen.dpiX, dotsPerMetre.x() * 0.0254);
  res.dpiY = std::max(screen.dpiY, dotsPerMetre.y() * 0.0254);
  return res;
}

std::optional<double> MillimetresOf(const QString& text) { return dao::parseNumber(text); }

QByteArray StretchedBmp(const QImage& picture, const QSize& size) {
  if (picture.isNull() || size.isEmpty()) return {};
  QImage surface(size, QImage::Format_RGB32);
  surface.fill(Qt::white);
  {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  surface.save(&buffer, "BMP");
  return bytes;
}

QString BackgroundHelpText() {
  return QStringList{
      QStringLiteral("背景图对于票据中的各打印字块（位置）的定位有着直观参照的重要作用。"),
      QString(),
      QStringLiteral("【第一步】生成JPG或BMP格式的图片文件"),
      QStringLiteral("  如果您有扫描仪，扫描成电脑图片文件即可供软件调用了。"),
      QStringLiteral("  如果您没有扫描仪，那么您可以："),
      QStringLiteral("  1.手机拍照并传到电脑中，注意尽量摆正摆平票据，让票据在照片中撑满四边。"),
      QStringLiteral("或2.在EXCEL制作任意您需要的票据样式、模拟打印用任意一个截图软件截取你需要的部分、"),
      QStringLiteral("    保存截图在您电脑上，注意截图时适当留边。"),
      QString(),
      QStringLiteral("【第二步】取得图片文件的纸质长高"),
      QStringLiteral("  1.将图片打印一份；"),
      QStringLiteral("  2.用尺子测量一下纸质票据长与高的毫米数；"),
  }.join(QStringLiteral("\r\n"));
}

}  // namespace mh::billtypes
