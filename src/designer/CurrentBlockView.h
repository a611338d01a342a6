#pragma once
// The current block's view among the canvas's block views, for the grips:
// the designer's current block once the designer is built, the hidden
// template block (view 0) before it is or when the number has no view.
#include <QVector>
#include <memory>

#include "GripBlockSource.h"

class QWidget;

namespace mh {

class DesignerController;

class CurrentBlockView : public GripBlockSource {
 public:
  // Both are the window's and outlive this; designer may still be empty.
  CurrentBlockView(const QVector<QWidget*>& blockViews, const std::unique_ptr<DesignerController>& designer)
      : blockViews_(blockViews), designer_(designer) {}

  GripBlock currentGripBlock() const override;

 private:
  const QVector<QWidget*>& blockViews_;  // 0 = hidden template, 1..n the block views
  const std::unique_ptr<DesignerController>& designer_;
};

}  // namespace mh
