#pragma once
// A main window with record entry connected over a locked bill type whose
// blocks are real block views, as the program has them once a bill is open.
#include <QDir>
#include <initializer_list>
#include <memory>

#include "BlockViewsOnWindow.h"
#include "RecordFixture.h"
#include "designer/BlockView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/RecordPanel.h"
#include "platform/PathRules.h"
#include "platform/ScriptedDialogs.h"
#include "recordentry/RecordEntry.h"
#include "records/RecordStore.h"

namespace mh::testing {

class RecordEntryOnWindow : public RecordFixture {
 protected:
  void SetUp() override {
    RecordFixture::SetUp();
    paths::setProgramFolder(folder.path());
    QDir(folder.path()).mkpath(QStringLiteral("data"));
    bill.locked = true;
    window = std::make_unique<MainWindow>(nullptr, &bill);
    window->resize(1200, 800);
    entry = window->recordPanel().connectRecordEntry();
  }
  void TearDown() override { window.reset(); }
  // Lays the bill's blocks on the window and tells record entry.
  void layBlocks(std::initializer_list<BlockSpec> specs) {
    setBlocks(specs);
    AddBlockViews(*window, bill.tpl);
    entry->billOpened();  // the blocks are laid above, as the designer would
  }
  QString dbPath() const { return folder.file(QStringLiteral("data/data_01-A.dat")); }
  RecordStore fileStore() const { return RecordStore(dbPath(), QStringLiteral("01-A")); }
  BlockView* view(int i) const { return static_cast<BlockView*>(window->blockView(i)); }
  // What the block shows on the canvas (its text as the screen has it).
  QString text(int i) const { return view(i)->text(); }

  DialogScript script;
  std::unique_ptr<MainWindow> window;
  RecordEntry* entry = nullptr;
};

}  // namespace mh::testing
