// The example picture of the report wizard's first two steps: a small report table with a frame round the part the
// step's choice fills, the row labels (step 1) or the column headings (step 2).
#include "ReportExamplePicture.h"

#include <QPainter>

namespace mh::reports {

namespace {
// The row-label column's width in pixels; each of the three value columns gets an equal share of
// what remains.
constexpr int kLabelWidth = 76;  // the row-label column
constexpr int kRowHeight = 24;
// The sample headings and rows: one heading row and four data rows, five rows in all, which the
// widget's height and the grid lines assume.
const char* const kHeadings[] = {"2023年", "2024年", "合计"};
const char* const kRows[][4] = {{"甲公司", "150", "30", "180"}, {"乙公司", "20", "50", "70"},
                                {"丙公司", "5", "", "5"},      {"丁公司", "", "12", "12"}};
}  // namespace

ReportExamplePicture::ReportExamplePicture(Marked marked, QWidget* parent) : QWidget(parent), marked_(marked) {
  setObjectName(QStringLiteral("examplePicture"));
  // The widget is 250 by 128 pixels: five rows of 24 pixels plus an 8-pixel margin.
  setFixedSize(250, kRowHeight * 5 + 8);
  switch (marked) {
    case Marked::RowLabels: setToolTip(QStringLiteral("示意图：所选字块的各个值成为表格的行")); break;
    case Marked::ColumnHeadings: setToolTip(QStringLiteral("示意图：所选字块的各个值成为表格的列")); break;
    case Marked::Values: setToolTip(QStringLiteral("示意图：所选字块计算的结果填入表格")); break;
  }
}

QColor ReportExamplePicture::frameColour() const {
  switch (marked_) {
    case Marked::RowLabels: return QColor(0x00, 0xC0, 0xC0);
    case Marked::ColumnHeadings: return QColor(0xFF, 0x00, 0xFF);
    // Values falls through to the yellow returned after the switch.
    case Marked::Values: break;
  }
  return QColor(0xFF, 0xFF, 0x00);
}

void ReportExamplePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The value columns divide what is left after a 2-pixel margin on each side and the label
  // column: (250 - 4 - 76) / 3 = 56 pixels, so the table is 76 + 168 = 244 pixels wide.
  const int columnWidth = (width() - 4 - kLabelWidth) / 3;
  const QRect table(2, 2, kLabelWidth + 3 * columnWidth, kRowHeight * 5);
  p.fillRect(table, Qt::white);
  p.fillRect(QRect(table.left(), table.top(), table.width(), kRowHeight), QColor(225, 225, 225));
  p.setPen(QColor(150, 150, 150));
  // Six horizontal lines bound the five rows; the vertical lines below are the left edge plus the
  // four borders of the three value columns.
  for (int r = 0; r <= 5; ++r) p.drawLine(table.left(), table.top() + r * kRowHeight, table.right(), table.top() + r * kRowHeight);
  p.drawLine(table.left(), table.top(), table.left(), table.bottom());
  for (int c = 0; c <= 3; ++c) {
    const int x = table.left() + kLabelWidth + c * columnWidth;
    p.drawLine(x, table.top(), x, table.bottom());
  }
  QFont f = font();
  f.setPixelSize(12);
  p.setFont(f);
  p.setPen(Qt::black);
  // Row 0 is the heading row and column 0 the labels; value column k (1 to 3) starts at
  // kLabelWidth + (k - 1) * columnWidth.
  auto cell = [&](int row, int column) {
    return column == 0 ? QRect(table.left(), table.top() + row * kRowHeight, kLabelWidth, kRowHeight)
                       : QRect(table.left() + kLabelWidth + (column - 1) * columnWidth, table.top() + row * kRowHeight,
                               columnWidth, kRowHeight);
  };
  // Headings fill row 0, columns 1 to 3 only, so the heading row's label cell stays empty.
  for (int c = 0; c < 3; ++c) p.drawText(cell(0, c + 1), Qt::AlignCenter, QString::fromUtf8(kHeadings[c]));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      p.drawText(cell(r + 1, c).adjusted(4, 0, -4, 0), c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter,
                 QString::fromUtf8(kRows[r][c]));
  // The frame round what the step's choice fills.
  const QRect marked = marked_ == Marked::RowLabels        ? QRect(cell(1, 0).topLeft(), cell(4, 0).bottomRight())
                      : marked_ == Marked::ColumnHeadings ? QRect(cell(0, 1).topLeft(), cell(0, 3).bottomRight())
                                                          : QRect(cell(1, 1).topLeft(), cell(4, 3).bottomRight());
  p.setPen(QPen(frameColour(), 3));
  p.setBrush(Qt::NoBrush);
  // The frame is drawn one pixel inside the outline of the marked cells.
  p.drawRect(marked.adjusted(1, 1, -1, -1));
}

}  // namespace mh::reports
