// The header picture across the top of the report wizard's steps and of the result window: a blue banner, lighter to
// the right, with the wizard's name in white and a faint report table beside it.
#include "ReportHeaderPicture.h"

#include <QLinearGradient>
#include <QFontMetrics>
#include <QPainter>

namespace mh::reports {

ReportHeaderPicture::ReportHeaderPicture(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
  setObjectName(QStringLiteral("headerPicture"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

namespace {
constexpr int kTitleLeft = 16;
}  // namespace

QSize ReportHeaderPicture::sizeHint() const { return QSize(200, kHeight); }

QFont ReportHeaderPicture::titleFont() const {
  QFont f(QStringLiteral("黑体"));
  f.setPixelSize(22);
  f.setBold(true);
  return f;
}

int ReportHeaderPicture::titleRight() const {
  return kTitleLeft + QFontMetrics(titleFont()).horizontalAdvance(title_);
}

void ReportHeaderPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient banner(0, 0, width(), 0);
  banner.setColorAt(0, QColor(22, 62, 128));
  banner.setColorAt(0.55, QColor(58, 112, 186));
  banner.setColorAt(1, QColor(150, 190, 235));
  p.fillRect(rect(), banner);
  // A light band along the top edge, a dark line along the bottom.
  p.fillRect(QRect(0, 0, width(), 2), QColor(255, 255, 255, 70));
  p.fillRect(QRect(0, height() - 2, width(), 2), QColor(10, 30, 70));

  // The faint table: a heading row and four rows, one labels column and
  // three value columns, with rising bars over the value columns.
  p.setRenderHint(QPainter::Antialiasing);
  // It stands right of the title and the label beside it, clear of the
  // buttons the result window puts at the right end.
  const QRect table(titleRight() + 90, 8, 150, height() - 16);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  p.setBrush(QColor(255, 255, 255, 28));
  p.drawRect(table);
  const int rowHeight = table.height() / 4;
  for (int r = 1; r < 4; ++r) p.drawLine(table.left(), table.top() + r * rowHeight, table.right(), table.top() + r * rowHeight);
  const int labels = 42;
  const int column = (table.width() - labels) / 3;
  for (int c = 0; c < 3; ++c)
    p.drawLine(table.left() + labels + c * column, table.top(), table.left() + labels + c * column, table.bottom());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 60));
  const int bars[] = {12, 20, 28, 18, 34};
  for (int i = 0; i < 5; ++i)
    p.drawRect(QRect(table.right() + 14 + i * 11, height() - 6 - bars[i], 7, bars[i]));

  p.setFont(titleFont());
  p.setPen(QColor(0, 20, 60, 120));  // the title's shadow
  p.drawText(rect().adjusted(kTitleLeft + 1, 2, 0, 2), Qt::AlignLeft | Qt::AlignVCenter, title_);
  p.setPen(Qt::white);
  p.drawText(rect().adjusted(kTitleLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
}

}  // namespace mh::reports
