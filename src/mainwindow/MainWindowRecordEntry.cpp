// Record entry and its toolbar put on the main window: the window's grid,
// history list, canvas, blocks and buttons handed over, the window's
// commands connected to it, and the window asking it about the record typed.
#include "MainWindow.h"

#include <QListWidget>
#include <QPointer>

#include "PopupMenus.h"
#include "designer/DesignerController.h"
#include "designer/BlockCanvas.h"
#include "designer/BlockView.h"
#include "platform/PictureBox.h"
#include "recordentry/RecordEntry.h"
#include "common/BlockFollower.h"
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
  // canvas and newButton: the window's bill canvas and its toolbar's new button.
  WindowForRecordEntry(MainWindow& window, QWidget& canvas, PictureBox& newButton)
      : QObject(&window), window_(window), canvas_(canvas), newButton_(newButton) {
    // The window's destructor deletes direct children that carry this property before anything
    // else, so record entry is gone while the controls it works on still stand.
    setProperty(MainWindow::kLeavesBeforeWindow, true);
  }
  // Clearing the window's record commands first keeps the layout pass and the designer from
  // calling into this object after it goes. entry_ is a QPointer, so an entry already deleted
  // elsewhere reads as null and the delete does nothing.
  ~WindowForRecordEntry() override {
    window_.setRecordCommands(nullptr);
    delete entry_;
  }

  // The RecordCommands methods below use entry_ without a null check, so the entry must be set
  // before the window is handed this object as its record commands.
  void setEntry(RecordEntry* entry) { entry_ = entry; }

  // RecordCommands
  void billTypeOpened() override { entry_->billOpened(); }
  void photoBoxesChanged() override { entry_->photoBoxesChanged(); }
  void lockChanged() override { entry_->lockChanged(); }
  void showRecords() override { entry_->reloadGrid(); }
  // The window's layout pass calls this before planning, and only while a bill type is open.
  void rereadRecordsForLayout() override { entry_->rereadGridForLayout(); }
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
  QWidget* canvas() override { return &canvas_; }
  // Finds the photo box by its object name, for example "photoBox(2)" for k = 2; null when the
  // canvas has no child of that name.
  QWidget* photoBox(int k) const override {
    return canvas_.findChild<QWidget*>(QStringLiteral("photoBox(%1)").arg(k));
  }
  // A null picture keeps the box on the canvas with the prompt text in it; a real picture shows
  // with no text.
  void keepPhotoOnCanvas(int k, const QImage& picture) override {
    window_.designer().canvas().showPhoto(k, picture, picture.isNull() ? QStringLiteral("双击加载图片！") : QString());
  }
  void syncPhotoBoxes() override { window_.designer().canvas().syncPhotoBoxes(); }
  void setNewRecordEnabled(bool enabled) override { newButton_.setEnabled(enabled); }
  bool billLocked() const override { return window_.openBill().locked; }
  int currentBlock() const override { return window_.designer().currentBlock(); }
  void placeCanvasFrame(bool withRecordPanel) override { window_.placeCanvasFrame(withRecordPanel); }
  void popupBlockMenu(int block) override { window_.popupMenus().popupOrganisationMenu(block); }

  int blockCount() const override { return window_.blockCount(); }
  QWidget* blockWidget(int block) const override { return window_.blockView(block); }
  // Empty when the index is outside 1..n or the widget there is not a BlockView.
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
  // Unlike focusBlock, this skips the designer's focus handling and the text selection and only
  // puts the caret after the last character.
  void focusBlockAtEnd(int block) override {
    BlockView* v = view(block);
    if (!v) return;
    v->setFocus();
    v->moveCaretToEnd();
  }
  // The property marks a block as followed, so each block has at most one follower: a second call
  // returns false until unfollowBlock clears the mark and the follower.
  bool followBlock(int block, BlockFollower& follower) override {
    BlockView* v = view(block);
    if (!v || v->property(kFollowed).toBool()) return false;
    v->setProperty(kFollowed, true);
    v->setFollower(&follower);
    return true;
  }
  void unfollowBlock(int block) override {
    BlockView* v = view(block);
    if (!v) return;
    v->setFollower(nullptr);
    v->setProperty(kFollowed, false);
  }

 private:
  // The property name that followBlock and unfollowBlock set and read on a block view.
  static constexpr const char* kFollowed = "mhRecordEntry";

  // Null for an index blockView rejects, and for a block widget that is not a BlockView.
  BlockView* view(int block) const { return qobject_cast<BlockView*>(blockWidget(block)); }

  MainWindow& window_;
  QWidget& canvas_;
  PictureBox& newButton_;
  // Becomes null by itself if the entry is deleted, which the destructor relies on.
  QPointer<RecordEntry> entry_;
};

// The window as the record toolbar sees it; goes with the toolbar.
class WindowForRecordToolbar : public QObject, public RecordToolbarHost {
 public:
  // chooseCondition may be empty; the toolbar then gets no condition from chooseCondition.
  WindowForRecordToolbar(MainWindow& window, ConditionChooser chooseCondition)
      : window_(window), chooseCondition_(std::move(chooseCondition)) {}

  QWidget* owner() override { return &window_; }
  void putAwayReportList() override { window_.hideSavedReportList(); }
  bool checkPermission(ProtectedAction action) override { return window_.checkPermission(action); }
  // The chooser gets the window as the parent of whatever it shows.
  std::optional<RecordQuery> chooseCondition(const BillTemplate& bill, const QString& recordDb,
                                             const RecordQuery& current) override {
    if (!chooseCondition_) return std::nullopt;
    return chooseCondition_(bill, recordDb, current, &window_);
  }

 private:
  MainWindow& window_;
  ConditionChooser chooseCondition_;
};

}  // namespace

// The adapter is a child of the window and marked to leave before it. setEntry runs before
// setRecordCommands, so the window never reaches the adapter while its entry is still unset.
RecordEntry* MainWindow::connectRecordEntry() {
  auto* side = new WindowForRecordEntry(*this, *billCanvas_, toolbarButton(ToolbarCommand::New));
  auto* entry = new RecordEntry(*side, side);
  side->setEntry(entry);
  setRecordCommands(side);
  return entry;
}

// The host is made first because the toolbar needs it, then reparented to the toolbar, so it is
// deleted with the toolbar.
RecordToolbar* MainWindow::connectRecordToolbar(RecordEntry& entry, ConditionChooser chooseCondition) {
  auto* host = new WindowForRecordToolbar(*this, std::move(chooseCondition));
  auto* toolbar = new RecordToolbar(recordToolbarButtons_, entry, *host);
  host->setParent(toolbar);
  // The toolbar's 新增 leaves the typing in the first block, also when the
  // command refused a second new record.
  QObject::connect(toolbar, &RecordToolbar::newRecordRequested, this, [this] {
    // The new-record command runs first, whether or not it makes a new record.
    runToolbarCommand(ToolbarCommand::New);
    // Focus goes to block 1 only when a first block exists and is visible; with no blocks
    // blockView returns null and nothing is focused.
    if (QWidget* first = blockView(1); first && first->isVisible()) focusBlock(1);
  });
  return toolbar;
}

}  // namespace mh
