// The designer's layout tools on the canvas: makes the tools and hands them
// what happens to the designer as a whole.
#include "LayoutTools.h"

#include "CanvasControls.h"
#include "DesignerCanvas.h"
#include "platform/PictureBox.h"

namespace mh {

LayoutTools::LayoutTools(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host)
    : designer_(designer),
      w_(controls),
      host_(host),
      placement_(controls, host),
      undo_(designer, controls, host, placement_),
      grips_(designer, controls, host, undo_),
      bars_(designer, controls, host, undo_),
      specialChars_(designer, controls),
      colours_(designer),
      mouse_(designer, controls, host, placement_, undo_, bars_.alignReference(), specialChars_) {}

void LayoutTools::billOpened() {
  undo_.forget();
  w_.nudgeBar().hide();
}

void LayoutTools::blockFocused(bool locked) {
  specialChars_.showStrip(locked);
  if (!locked) placement_.slideInNudgeBar();
  else lockedLayout();
}

void LayoutTools::lockedLayout() {
  grips_.cancelDrag();
  mouse_.cancelGesture();
  placement_.putAway();
  designer_.selectOnly(0);
  host_.showGrips(false);
}

}  // namespace mh
