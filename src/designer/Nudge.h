#pragma once
// The eight commands of the nudge bar: move the selected blocks by one
// millimetre left, up, down or right, or make them one millimetre wider,
// higher, narrower or lower. Button 0 opens no command of its own.
#include <QString>
#include <QVector>

#include "BlockRects.h"

namespace mh {

enum class NudgeCommand {
  None = 0,  // button 0, "插入特殊字符"
  Left = 1,
  Up = 2,
  Down = 3,
  Right = 4,
  Wider = 5,
  Higher = 6,
  Narrower = 7,
  Lower = 8,
};
inline constexpr int kNudgeButtonCount = 9;

// The tooltip of button index (0..8), "" for another index.
QString NudgeTooltip(int index);

// The rectangles after command on the selected blocks (numbers 1..n; others
// are ignored). A width or height never goes below 0, and a moved block keeps
// its top-left corner on the paper area.
BlockRects NudgeBlocks(NudgeCommand command, const BlockRects& rects, const QVector<int>& selected, const QRectF& area);

}  // namespace mh
