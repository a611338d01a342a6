// The record panel's controls made on first use.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTableView>

#include "MainWindowFixture.h"
#include "WindowControls.h"
#include "designer/AttributePanel.h"

using namespace mh;

class RecordPanelTest : public MainWindowFixture {};

// Controls made on first use, in whatever order, stand in the focus chain
// (Tab, and where the focus goes when a focused control hides) where they
// stood when the window made them all at once: the tree, the attribute
// panel, the canvas's template block and input-history list, the record
// grid, the saved-report list.
TEST_F(RecordPanelTest, ControlsMadeOnFirstUseKeepTheirPlaceInTheFocusChain) {
  ASSERT_TRUE(loadWindow());
  QListWidget* reports = &window->recordPanel().savedReportList();
  QTableView* grid = &window->recordPanel().recordGrid();
  QListWidget* history = &window->recordPanel().historyList();
  AttributePanel& panel = window->attributePanel();
  QList<QWidget*> expected;
  expected << mh::testing::controlsOf(*window).billTypeTree() << panel.blockNumberCombo << panel.underlineCheckBox << mh::testing::controlsOf(*window).templateBlock() << history << grid
           << reports;
  QList<QWidget*> chain;
  for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain()) chain << w;
  int previous = -1;
  for (QWidget* w : expected) {
    const int at = chain.indexOf(w);
    ASSERT_GE(at, 0) << w->objectName().toStdString();
    EXPECT_GT(at, previous) << w->objectName().toStdString();
    previous = at;
  }
}

