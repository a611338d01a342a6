#include "PictureHelpers.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "DbFiles.h"
#include "Globals.h"
#include "Units.h"
#include "platform/Dialogs.h"
#include "platform/PathRules.h"
#include "platform/PictureBox.h"
#include "common/MainDatabasePath.h"

namespace mh {

namespace {

// Removes the temporary picture file however the loading ends.
class TempFileGuard {
 public:
  explicit TempFileGuard(QString path) : path_(std::move(path)) {}
  ~TempFileGuard() { QFile::remove(path_); }
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

 private:
  QString path_;
};

void writeNotice(PictureBox& box) {
  const QString notice = QString::fromUtf8(kNoPictureNotice);
  const QSizeF text = box.textSize(notice);
  const QSize inner = box.innerSize();
  box.setCurrentPos(QPointF((inner.width() - text.width()) / 2.0, (inner.height() - text.height()) * 0.45));
  box.printText(notice);
}

void drawImage(QPainter& painter, const QRect& target, const QImage& image) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, image);
}

}  // namespace

void LoadPictureField(const QString& table, const QString& keyColumn, const QString& keyValue, int fieldIndex,
                      PictureBox& box) {
  auto db = OpenDataFile(MainDatabasePath());
  // The key goes in as a bound value: a code holding a quote still finds its
  // row instead of breaking the query.
  dao::Recordset rs = db->query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1")
                                    .arg(dao::quoteIdentifier(table), dao::quoteIdentifier(keyColumn)),
                                {keyValue});
  if (rs.eof()) return;  // no such row: the box keeps what it shows

  if (rs.isNull(fieldIndex)) {
    box.clear();
    box.setVisible(true);
    writeNotice(box);
    return;
  }

  const QString column = rs.columnName(fieldIndex);
  const qint64 rowId = rs.value(QStringLiteral("ID")).toLongLong();
  rs.close();

  const QString tempPath =
      paths::inProgramFolder(QStringLiteral("temp/picTemp_Fld.%1.bmp").arg(fieldIndex));
  TempFileGuard guard(tempPath);
  {
    QFile file(tempPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      throw dao::Error(QStringLiteral("无法写入临时图片文件“%1”：%2").arg(tempPath, file.errorString()));
    }
    BlobFieldToFile(*db, table, column, rowId, file);
  }
  box.clear();
  if (QFile::exists(tempPath)) {
    GdiDrawImageFile(tempPath, box, true);
    box.setToolTip(QString());
    box.update();
  } else {
    box.setVisible(false);
  }
}

QRect fitRectForImage(const QSize& image, const QSize& box, bool fit) {
  const int W = box.width();
  const int H = box.height();
  if (!fit) return QRect(0, 0, W, H);
  const double w = image.width();
  const double h = image.height();
  if (w <= 0 || h <= 0) return QRect();
  if (w > W || h > H) {
    if (w > h) {
      const int height = roundHalfEven(h / w * W);
      return QRect(0, roundHalfEven((H - height) / 2.0), W, height);
    }
    const int width = roundHalfEven(w / h * H);
    return QRect(roundHalfEven((W - width) / 2.0), 0, width, H);
  }
  return QRect(roundHalfEven((W - w) / 2.0), roundHalfEven((H - h) / 2.0), image.width(), image.height());
}

void GdiDrawImageFile(const QString& path, PictureBox& box, bool fit) {
  const QSize inner = box.innerSize();
  QImage image;
  if (!image.load(path)) return;  // missing or no image: nothing to draw
  const QRect target = fitRectForImage(image.size(), inner, fit);
  if (target.isEmpty()) return;   // a box without area shows nothing anyway
  auto p = box.painter();
  if (!p->isActive()) {
    // The box cannot be drawn on: say so, and the program goes on.
    dialogs().message(QStringLiteral("出现错误！"), QStringLiteral("错误"), Dialogs::Icon::Critical);
    return;
  }
  drawImage(*p, target, image);
}

QRect fitRectForAspect(const QSize& source, const QSize& target) {
  if (source.width() <= 0 || source.height() <= 0) return QRect();
  const double a = static_cast<double>(source.width()) / source.height();
  if (a > 1.0) {
    const int width = target.width();
    const int height = roundHalfEven(width / a);
    return QRect(0, roundHalfEven((target.height() - height) / 2.0), width, height);
  }
  const int height = target.height();
  const int width = roundHalfEven(a * height);
  return QRect(roundHalfEven((target.width() - width) / 2.0), 0, width, height);
}

void FitPictureInto(const PictureBox& source, PictureBox& target) {
  target.clear();
  const QRect rect = fitRectForAspect(source.innerSize(), target.innerSize());
  if (rect.isEmpty()) return;
  const QImage image = source.image();
  auto p = target.painter();
  drawImage(*p, rect, image);
}

}  // namespace mh
