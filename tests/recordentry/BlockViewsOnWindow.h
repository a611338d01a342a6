#pragma once
// The open bill type's blocks as real block views on a test's main window,
// one under the other, as the designer would lay them out.
#include "billmodel/BillTemplate.h"
#include "designer/BlockView.h"
#include "mainwindow/MainWindow.h"
#include "platform/PictureBox.h"
#include "WindowControls.h"

namespace mh::testing {

inline void AddBlockViews(MainWindow& window, const BillTemplate& tpl) {
  for (int i = 1; i <= tpl.count(); ++i) {
    auto* block = new BlockView(tpl, i, mh::testing::controlsOf(window).billCanvas());
    block->setGeometry(10, 30 * i, 120, 24);
    block->show();
    window.addBlockView(block);
  }
}

}  // namespace mh::testing
