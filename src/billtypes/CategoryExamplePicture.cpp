// The example picture of the category step: the category tree as the main window shows it, with a red frame round the
// category codes (01, 04, 08), which is where a category's code appears.
#include "CategoryExamplePicture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace mh::billtypes {

namespace {
constexpr int kLine = 22;       // height of a tree line
constexpr int kTop = 8;         // first line
constexpr int kRootIndent = 4;
constexpr int kCategoryIndent = 32;
constexpr int kTextOffset = 34;  // expander and folder before a line's text
constexpr int kCodeLeft = kCategoryIndent + kTextOffset;
const char* const kCategories[][2] = {{"01", ".银行支票(2)"}, {"04", ".增值税发票(1)"}, {"08", ".收据(3)"}};

QFont pictureFont(const QFont& base) {
  QFont f = base;
  f.setPixelSize(13);
  return f;
}
}  // namespace

CategoryExamplePicture::CategoryExamplePicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("examplePicture"));
  setToolTip(QStringLiteral("示意图"));
  setFixedSize(200, kTop + 5 * kLine + 8);
}

QRect CategoryExamplePicture::frame() const {
  const int codeWidth = QFontMetrics(pictureFont(font())).horizontalAdvance(QStringLiteral("08"));
  return QRect(kCodeLeft - 3, kTop + 2 * kLine + 1, codeWidth + 6, 3 * kLine - 2);
}

void CategoryExamplePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QColor(160, 160, 160));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(pictureFont(font()));
  const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  auto line = [&](int row, int indent, bool expanded, const QIcon& icon, const QString& text) {
    const int y = kTop + row * kLine;
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(indent, y, 10, kLine), Qt::AlignCenter, expanded ? QStringLiteral("▾") : QStringLiteral("▸"));
    icon.paint(&p, QRect(indent + 10, y + (kLine - 16) / 2, 16, 16));
    p.setPen(Qt::black);
    p.drawText(QRect(indent + kTextOffset, y, width() - indent - kTextOffset, kLine), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  line(0, kRootIndent, false, folder, QStringLiteral("没有你要的票据？点这里！"));
  line(1, kRootIndent, true, open, QStringLiteral("全部已使用票据"));
  // A category's code, then its name a little apart, so the frame round the
  // codes touches neither.
  const int codeWidth = QFontMetrics(p.font()).horizontalAdvance(QStringLiteral("08"));
  for (int i = 0; i < 3; ++i) {
    line(2 + i, kCategoryIndent, false, folder, QString::fromUtf8(kCategories[i][0]));
    p.drawText(QRect(kCodeLeft + codeWidth + 5, kTop + (2 + i) * kLine, width(), kLine), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(kCategories[i][1]));
  }
  p.setPen(QPen(QColor(255, 0, 0), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(frame());
}

}  // namespace mh::billtypes
