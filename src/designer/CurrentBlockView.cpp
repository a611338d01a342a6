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
