// The eight commands of the nudge bar: move the selected blocks by one millimetre left, up, down or right, or make
// them one millimetre wider, higher, narrower or lower.
#include "Nudge.h"

#include <algorithm>

namespace mh {

namespace {
constexpr double kStepMm = 1.0;
}

QString NudgeTooltip(int index) {
  static const char* const kTips[kNudgeButtonCount] = {
      "插入特殊字符",     "向左移动1个单位", "向上移动1个单位", "向下移动1个单位", "向右移动1个单位",
      "长度增加1个单位", "高度增加1个单位", "长度减少1个单位", "高度减少1个单位"};
  if (index < 0 || index >= kNudgeButtonCount) return QString();
  return QString::fromUtf8(kTips[index]);
}

BlockRects NudgeBlocks(NudgeCommand command, const BlockRects& rects, const QVector<int>& selected, const QRectF& area) {
  BlockRects out = rects;
  QVector<bool> done(rects.size(), false);
  for (int number : selected) {
    if (number < 1 || number > rects.size() || done[number - 1]) continue;
    done[number - 1] = true;
    QRectF& r = out[number - 1];
    switch (command) {
      case NudgeCommand::None: break;
      case NudgeCommand::Left: r.translate(-kStepMm, 0); break;
      case NudgeCommand::Up: r.translate(0, -kStepMm); break;
      case NudgeCommand::Down: r.translate(0, kStepMm); break;
      case NudgeCommand::Right: r.translate(kStepMm, 0); break;
      case NudgeCommand::Wider: r.setWidth(r.width() + kStepMm); break;
      case NudgeCommand::Higher: r.setHeight(r.height() + kStepMm); break;
      case NudgeCommand::Narrower: r.setWidth(std::max(0.0, r.width() - kStepMm)); break;
      case NudgeCommand::Lower: r.setHeight(std::max(0.0, r.height() - kStepMm)); break;
    }
    if (r.topLeft() != rects[number - 1].topLeft()) r = KeepCornerOnPaper(r, area);
  }
  return out;
}

}  // namespace mh
