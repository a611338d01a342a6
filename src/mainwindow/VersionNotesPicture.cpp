// The help dialog's version-notes page: a picture naming the product, its version and what this version does.
#include "VersionNotesPicture.h"

#include <QLinearGradient>
#include <QPainter>

#include "common/ProductInfo.h"

namespace mh {

namespace {
const char* const kNotes[] = {
    "票据模板：按毫米定位打印字块，可用扫描图作背景，支持多联、号码控制、连续页码、照片与签名。",
    "明细录入：每种票据一个数据库，回车跳到下一字块，金额与日期自动转为大写。",
    "打印：所见即所得的预览，打印位置校准，按范围批量打印，可加水印。",
    "查询与报表：查询条件可保存，报表向导生成分组与交叉报表，可导出为电子表格。",
    "管理：用户与权限、本单位信息与LOGO、备份与恢复、票据模板导入导出。",
    "附带图片缩放工具：单张或批量缩放、转换格式、批量改名。",
};
}  // namespace

QImage DrawVersionNotes(const QSize& size) {
  // A zero or negative size is widened to 1x1, because a null image cannot be painted on.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient back(0, 0, 0, image.height());
  back.setColorAt(0, QColor(246, 249, 255));
  back.setColorAt(1, QColor(214, 226, 246));
  p.fillRect(image.rect(), back);
  p.setPen(QColor(120, 140, 180));
  // Shrinking the rectangle by one pixel keeps the border's right and bottom edges inside the
  // image.
  p.drawRect(image.rect().adjusted(0, 0, -1, -1));

  const int margin = 16;
  QFont title = p.font();
  title.setPixelSize(20);
  title.setBold(true);
  p.setFont(title);
  p.setPen(QColor(0, 0, 160));
  const QString heading = QString::fromUtf8(product::kName) + QStringLiteral("  Ver:") + product::VersionText();
  QRect line(margin, margin, image.width() - 2 * margin, 28);
  p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, heading);

  QFont body = p.font();
  body.setPixelSize(12);
  body.setBold(false);
  p.setFont(body);
  p.setPen(QColor(40, 60, 110));
  // The heading box covers y 16 to 43, so the caption line starts at 53 and the first note at 77.
  int y = line.bottom() + 10;
  p.drawText(QRect(margin, y, line.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("本版本的主要功能："));
  y += 24;
  // The footer takes the 16 pixels just above the bottom margin. For an image 400 high it starts
  // at 368, and every note must end above that.
  const QRect footer(margin, image.height() - margin - 16, line.width(), 16);
  for (const char* note : kNotes) {
    const QRect box(margin + 14, y, line.width() - 14, footer.top() - y);
    // Each note is measured, wrapped in the box indented 14 pixels for the bullet, before anything
    // of it is drawn.
    const QRect used = p.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(note));
    // The loop stops at the first note that would reach the footer, so no later note is tried,
    // even a shorter one.
    if (used.bottom() >= footer.top()) break;  // a note is shown whole or not at all
    p.drawText(QRect(margin, y, 14, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("·"));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(note));
    // The next note starts 5 pixels below this note's wrapped text.
    y = used.bottom() + 5;
  }
  p.setPen(QColor(90, 100, 130));
  p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(product::kWebAddress));
  return image;
}

}  // namespace mh
