// The current block's view among the canvas's block views, for the grips: the designer's current block once the
// designer is built, the hidden template block (view 0) before it is or when the number has no view.
#include "CurrentBlockView.h"

#include <QWidget>

#include "DesignerController.h"

namespace mh {

GripBlock CurrentBlockView::currentGripBlock() const {
  GripBlock block;
  const int n = designer_ ? designer_->currentBlock() : 0;
  QWidget* view = n >= 0 && n < blockViews_.size() ? blockViews_[n] : blockViews_[0];
  block.rect = view->geometry();
  block.number = n;
  return block;
}

}  // namespace mh
