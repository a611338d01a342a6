/*
 * Builds the adapters that join record entry and its toolbar to the main window.
 * ConnectRecordEntry makes one object, a child of the window, that is both the window record entry
 * works on and the RecordCommands the window calls; record entry is made as its child and handed
 * to the window through setRecordCommands. ConnectRecordToolbar makes a second adapter, parented
 * to the toolbar so it goes with it, and turns the toolbar's new-record request into the window's
 * toolbar command 3. The entry that ConnectRecordEntry returns is the one to pass to
 * ConnectRecordToolbar.
 */
#include "RecordEntryConnection.h"

#include <QListWidget>
#include <QPointer>

#include "MainWindow.h"
#include "PopupMenus.h"
#include "designer/DesignerController.h"
#include "designer/BlockView.h"
#include "platform/PictureBox.h"
#include "recordentry/RecordEntry.h"
#include "recordentry/BlockFollower.h"
#include "recordentry/RecordEntryWindow.h"
#include "recordentry/RecordToolbar.h"
#include "recordentry/RecordToolbarHost.h"
#include "records/RecordDatabaseBuilder.h"

namespace mh {

namespace {

// The window's controls as record entry sees them, and record entry as the
// window sees it. Record entry is its child and goes first when the window
// goes.
class WindowForRecordEntry : public QObject, public RecordEntryWindow, public RecordCommands {
 public:
  explicit WindowForRecordEntry(MainWindow& window) : QObject(&window), window_(window) {
    // With this property set, the window deletes the adapter before its controls, so record entry,
    // its child, is torn down while the grid, list and blocks it uses still exist.
    setProperty(MainWindow::kLeavesBeforeWindow, true);
  }
  // The window's pointer is cleared first, so the window makes no call into record entry while it
  // is deleted; entry_ is a QPointer, so an entry already deleted elsewhere is null here and is
  // not deleted twice.
  ~WindowForRecordEntry() override {
    window_.setRecordCommands(nullptr);
    delete entry_;
  }

  void setEntry(RecordEntry* entry) { entry_ = entry; }

  // RecordCommands
  void billTypeOpened() override { entry_->billOpened(); }
  void photoBoxesChanged() override { entry_->photoBoxesChanged(); }
  void showRecords() override { entry_->reloadGrid(); }
  void prepareNewRecord(int mode) override { entry_->startNewRecord(mode); }
  QString recalcAutoBlocks() override { return entry_->recalcAutoBlocks(); }
  void saveRecord(bool showReport) override { entry_->saveRecord(showReport); }
  bool newRecordPending() const override { return entry_->newRecordPending(); }
  bool recordChanged() const override { return entry_->recordChanged(); }
  void showStatisticsPreparation(RecordDatabaseMode mode) override { entry_->showStatisticsPreparation(mode); }
  const RecordStore& recordStore() const override { return entry_->recordStore(); }

  // RecordEntryWindow
  QWidget* owner() override { return &window_; }
  OpenBill& openBill() override { return window_.openBill(); }
  QTableView* recordGrid() override { return &window_.recordGrid(); }
  QListWidget* historyList() override { return &window_.historyList(); }
  QWidget* canvas() override { return window_.billCanvas; }
  // Photo boxes are found by object name among the canvas's children, for example k = 2 looks for
  // "photoBox(2)"; the result is null when no such box exists.
  QWidget* photoBox(int k) const override {
    return window_.billCanvas->findChild<QWidget*>(QStringLiteral("photoBox(%1)").arg(k));
  }
  // The new-record button is toolbarButtons[3], the same index the toolbar's request dispatches
  // below; the size and null checks leave nothing to enable while the buttons are not built.
  void setNewRecordEnabled(bool enabled) override {
    if (window_.toolbarButtons.size() > 3 && window_.toolbarButtons[3]) window_.toolbarButtons[3]->setEnabled(enabled);
  }
  bool billLocked() const override { return window_.openBill().locked; }
  int currentBlock() const override { return window_.designer().currentBlock(); }
  void placeCanvasFrame(bool withRecordPanel) override { window_.placeCanvasFrame(withRecordPanel); }
  void popupBlockMenu(int block) override { window_.popupMenus().popupOrganisationMenu(block); }

  int blockCount() const override { return window_.blockCount(); }
  QWidget* blockWidget(int block) const override {
    // Blocks are counted from 1, so index 0 gives null; with blockViews of size 5, blocks 1 to 4
    // give a view and 5 gives null.
    return block >= 1 && block < window_.blockViews.size() ? window_.blockViews[block] : nullptr;
  }
  QString blockText(int block) const override {
    const BlockView* v = view(block);
    return v ? v->text() : QString();
  }
  void setBlockText(int block, const QString& text) override {
    if (BlockView* v = view(block)) v->setText(text);
  }
  void insertAtBlockCaret(int block, const QString& text) override {
    if (BlockView* v = view(block)) v->insertAtCaret(text);
  }
  void focusBlock(int block) override { window_.focusBlock(block); }
  void focusBlockAtEnd(int block) override {
    BlockView* v = view(block);
    if (!v) return;
    v->setFocus();
    v->moveCaretToEnd();
  }
  // A block takes at most one follower: the kFollowed mark makes a second call return false. Both
  // the text-change signal and the block's input go to the follower.
  bool followBlock(int block, BlockFollower& follower) override {
    BlockView* v = view(block);
    if (!v || v->property(kFollowed).toBool()) return false;
    v->setProperty(kFollowed, true);
    connect(v, &BlockView::textChanged, this, [&follower](int changed) { follower.blockTextChanged(changed); });
    v->setInputHandler([&follower](int input, QEvent* event) { return follower.blockInput(input, event); });
    return true;
  }
  // Undoes followBlock: it clears the input handler, drops only this object's textChanged
  // connection and clears the mark, so the block can be followed again.
  void unfollowBlock(int block) override {
    BlockView* v = view(block);
    if (!v) return;
    v->setInputHandler(nullptr);
    disconnect(v, &BlockView::textChanged, this, nullptr);
    v->setProperty(kFollowed, false);
  }

 private:
  static constexpr const char* kFollowed = "mhRecordEntry";

  // Null for a block outside the range or a widget that is not a BlockView; every block helper
  // above does nothing in that case.
  BlockView* view(int block) const { return qobject_cast<BlockView*>(blockWidget(block)); }

  MainWindow& window_;
  QPointer<RecordEntry> entry_;
};

// The window as the record toolbar sees it; goes with the toolbar.
class WindowForRecordToolbar : public QObject, public RecordToolbarHost {
 public:
  WindowForRecordToolbar(MainWindow& window, ConditionChooser chooseCondition)
      : window_(window), chooseCondition_(std::move(chooseCondition)) {}

  QWidget* owner() override { return &window_; }
  void putAwayReportList() override { window_.hideSavedReportList(); }
  bool checkPermission(ProtectedAction action) override { return window_.checkPermission(action); }
  std::optional<RecordQuery> chooseCondition(const BillTemplate& bill, const QString& recordDb,
                                             const RecordQuery& current) override {
    // Without a chooser there is no condition dialog, so the current condition stays.
    if (!chooseCondition_) return std::nullopt;
    return chooseCondition_(bill, recordDb, current, &window_);
  }

 private:
  MainWindow& window_;
  ConditionChooser chooseCondition_;
};

}  // namespace

// The adapter has to exist before record entry, which takes it as both its window and its parent;
// setEntry runs before the window gets the adapter, so the window's calls already reach an entry.
RecordEntry* ConnectRecordEntry(MainWindow& window) {
  auto* side = new WindowForRecordEntry(window);
  auto* entry = new RecordEntry(*side, side);
  side->setEntry(entry);
  window.setRecordCommands(side);
  return entry;
}

RecordToolbar* ConnectRecordToolbar(MainWindow& window, RecordEntry& entry, ConditionChooser chooseCondition) {
  auto* host = new WindowForRecordToolbar(window, std::move(chooseCondition));
  auto* toolbar = new RecordToolbar(window.recordToolbarButtons, entry, *host);
  // The host starts without a parent and is reparented to the toolbar, which keeps a reference to
  // it, so the two are deleted together.
  host->setParent(toolbar);
  QObject::connect(toolbar, &RecordToolbar::newRecordRequested, &window, [&window] { window.DispatchToolbarCommand(3); });
  return toolbar;
}

}  // namespace mh
