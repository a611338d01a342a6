// The ten commands of the alignment bar over the selected blocks: align on a line of the first selected
// block, spread the centres evenly, or copy a reference block's width or height.
#include "AlignTools.h"

#include <algorithm>

#include "common/Units.h"

namespace mh {

namespace {

struct Axis {
  bool across;
  double start(const QRectF& r) const { return across ? r.left() : r.top(); }
  double size(const QRectF& r) const { return across ? r.width() : r.height(); }
  float toPixels(double mm, const Resolution& res) const {
    return across ? Distance::fromMm(mm).pixelsX(res) : Distance::fromMm(mm).pixelsY(res);
  }
  double toMm(double pixels, const Resolution& res) const {
    return across ? Distance::fromPixelsX(pixels, res).mm() : Distance::fromPixelsY(pixels, res).mm();
  }
  void moveStart(QRectF& r, double mm) const {
    if (across) r.moveLeft(mm);
    else r.moveTop(mm);
  }
  // The point a fraction of the way along the block (0 its start edge, 0.5
  // its centre, 1 its end edge) in canvas pixels, unrounded.
  double at(const QRectF& r, double fraction, const Resolution& res) const {
    return double(toPixels(start(r), res)) + double(toPixels(size(r), res)) * fraction;
  }
  double centre(const QRectF& r, const Resolution& res) const { return at(r, 0.5, res); }
};

// Lines the selected blocks up on a line of the first selected block: its
// start edge (fraction 0), centre (0.5) or end edge (1), rounded to the whole
// canvas pixel the user sees. Every selected block, the first included, is
// set on that pixel, so the first moves by less than a pixel at most.
void AlignOnLine(BlockRects& rects, const QVector<int>& selected, const Axis& axis, double fraction,
                 const Resolution& res) {
  const QRectF& first = rects[selected.first() - 1];
  const int line = roundHalfEven(axis.at(first, fraction, res));
  for (int number : selected) {
    QRectF& r = rects[number - 1];
    axis.moveStart(r, axis.toMm(line - double(axis.toPixels(axis.size(r), res)) * fraction, res));
  }
}

// Spreads the centres evenly between the outermost two; false with fewer
// than three blocks.
bool Spread(BlockRects& rects, const QVector<int>& selected, const Axis& axis, const Resolution& res) {
  struct Pair {
    int centre;
    int number;
  };
  QVector<Pair> pairs;
  for (int number : selected) pairs.append({roundHalfEven(axis.centre(rects[number - 1], res)), number});
  if (pairs.size() < 3) return false;
  std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.centre < b.centre; });

  const int m = int(pairs.size());
  const int first = pairs.first().centre;
  const int spacing = roundHalfEven(double(pairs.last().centre - first) / (m - 1));
  for (int j = 1; j < m - 1; ++j) {
    QRectF& r = rects[pairs[j].number - 1];
    const int target = first + spacing * j;
    const int d = roundHalfEven(target - axis.centre(r, res));
    axis.moveStart(r, axis.start(r) + axis.toMm(d, res));
  }
  return true;
}

}  // namespace

QString AlignTooltip(int index) {
  // The bottom-align button's tip reads 询问对齐: the bar's own wording, kept.
  static const char* const kTips[kAlignCommandCount] = {"顶部对齐", "中间对齐",     "询问对齐",     "左端对齐", "居中对齐",
                                                       "右端对齐", "左右均匀分布", "上下均匀分布", "宽度相等", "高度相等"};
  if (index < 0 || index >= kAlignCommandCount) return QString();
  return QString::fromUtf8(kTips[index]);
}

bool NeedsReferenceBlock(AlignCommand command) {
  return command == AlignCommand::SameWidth || command == AlignCommand::SameHeight;
}

QString SpreadRefusalText() { return QStringLiteral("均匀分布起码应选择3个欲打印的块"); }

AlignOutcome AlignBlocks(AlignCommand command, const BlockRects& rects, QVector<int> selected, int refBlock,
                         const Resolution& res, const QRectF& area) {
  AlignOutcome out;
  out.rects = rects;
  const int n = int(rects.size());
  selected.erase(std::remove_if(selected.begin(), selected.end(), [n](int k) { return k < 1 || k > n; }),
                 selected.end());
  std::sort(selected.begin(), selected.end());
  selected.erase(std::unique(selected.begin(), selected.end()), selected.end());

  const Axis across{true};
  const Axis down{false};
  BlockRects& r = out.rects;
  switch (command) {
    case AlignCommand::Top:
    case AlignCommand::Middle:
    case AlignCommand::Bottom:
      if (!selected.isEmpty()) AlignOnLine(r, selected, down, 0.5 * int(command), res);
      break;
    case AlignCommand::Left:
    case AlignCommand::Centre:
    case AlignCommand::Right:
      if (!selected.isEmpty()) AlignOnLine(r, selected, across, 0.5 * (int(command) - 3), res);
      break;
    case AlignCommand::SpreadAcross:
    case AlignCommand::SpreadDown:
      out.tooFewToSpread = !Spread(r, selected, command == AlignCommand::SpreadAcross ? across : down, res);
      break;
    case AlignCommand::SameWidth:
    case AlignCommand::SameHeight:
      if (refBlock < 1 || refBlock > n) break;
      for (int number : selected) {
        if (command == AlignCommand::SameWidth) r[number - 1].setWidth(rects[refBlock - 1].width());
        else r[number - 1].setHeight(rects[refBlock - 1].height());
      }
      break;
  }
  // A spread block keeps its corner on the paper; one that lay off the paper
  // before and did not move is left where it is. A block put on a line keeps
  // that line even where its corner then lies off the paper (a wide block
  // right-aligned near the left edge): the line itself, and so part of the
  // block, lies where the first block is.
  if (command == AlignCommand::SpreadAcross || command == AlignCommand::SpreadDown) {
    for (int number : selected) {
      if (r[number - 1].topLeft() != rects[number - 1].topLeft()) r[number - 1] = KeepCornerOnPaper(r[number - 1], area);
    }
  }
  return out;
}

}  // namespace mh
