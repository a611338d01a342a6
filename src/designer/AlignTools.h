#pragma once
// The ten commands of the alignment bar over the selected blocks: align on
// the top, middle, bottom, left, centre or right line of the first selected
// block, spread the centres evenly across or down, or copy the width or the
// height of a reference block.
//
// Rectangles are millimetres. A line (the first selected block's edge or
// centre), the spacing of a spread and the distances it moves blocks are
// whole pixels of the canvas (halves to even), as the user sees them.
#include <QString>
#include <QVector>

#include "BlockRects.h"

namespace mh {

struct Resolution;

enum class AlignCommand {
  Top = 0,
  Middle = 1,
  Bottom = 2,
  Left = 3,
  Centre = 4,
  Right = 5,
  SpreadAcross = 6,
  SpreadDown = 7,
  SameWidth = 8,
  SameHeight = 9,
};
inline constexpr int kAlignCommandCount = 10;

// The tooltip of button index (0..9), "" for another index.
QString AlignTooltip(int index);
// Commands 8 and 9 ask for a reference block first.
bool NeedsReferenceBlock(AlignCommand command);

struct AlignOutcome {
  BlockRects rects;              // every block, changed or not
  bool tooFewToSpread = false;   // a spread with fewer than three blocks: nothing moved
};

// Runs command on rects (element i - 1 = block i). selected: the numbers of
// the selected blocks, any order; numbers outside 1..n are ignored. refBlock:
// the reference block of commands 8 and 9 (a number outside 1..n changes
// nothing). Blocks a spread moves keep their top-left corner on the paper
// area; blocks put on a line keep the line.
AlignOutcome AlignBlocks(AlignCommand command, const BlockRects& rects, QVector<int> selected, int refBlock,
                         const Resolution& res, const QRectF& area);

// The warning of a spread over fewer than three blocks.
QString SpreadRefusalText();

}  // namespace mh
