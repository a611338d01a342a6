// The record panel's controls, and record entry and its toolbar on the window.
#include "RecordPanel.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPointer>
#include <QTableView>

#include "MainLayout.h"
#include "PopupMenus.h"
#include "RecordCommands.h"
#include "SkinButton.h"
#include "RecordPanelHost.h"
#include "StartupPictures.h"
#include "ToolbarCommands.h"
#include "billmodel/OpenBill.h"
#include "common/BlockFollower.h"
#include "common/Gradients.h"
#include "common/PermissionGate.h"
#include "designer/BlockCanvas.h"
#include "designer/BlockView.h"
#include "designer/DesignerController.h"
#include "platform/FocusChain.h"
#include "platform/PictureBox.h"
#include "recordentry/RecordEntry.h"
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
  // canvas: the window's bill canvas; panel: the record panel record entry shows its lists on.
  WindowForRecordEntry(RecordPanelHost& window, RecordPanel& panel, QWidget& canvas)
      : QObject(&window.widget()), window_(window), panel_(panel), canvas_(canvas) {
    // RecordPanelHost documents this property: the adapter is deleted first when the window goes,
    // so record entry, its child, leaves while the panel's grid and lists and the canvas blocks
    // still stand.
    setProperty(RecordPanelHost::kLeavesBeforeWindow, true);
  }
  // The window's pointer is cleared before record entry goes, so the window never calls into an
  // entry that is being deleted; the QPointer makes this delete do nothing if the entry is already
  // gone.
  ~WindowForRecordEntry() override {
    window_.setRecordCommands(nullptr);
    delete entry_;
  }

  void setEntry(RecordEntry* entry) { entry_ = entry; }

  // RecordCommands
  void billTypeOpened() override { entry_->billOpened(); }
  void photoBoxesChanged() override { entry_->photoBoxesChanged(); }
  void lockChanged() override { entry_->lockChanged(); }
  void showRecords() override { entry_->reloadGrid(); }
  void rereadRecordsForLayout() override { entry_->rereadGridForLayout(); }
  void prepareNewRecord(int mode) override { entry_->startNewRecord(mode); }
  QString recalcAutoBlocks() override { return entry_->recalcAutoBlocks(); }
  // Saving and statistics preparation go through record entry's saving() part, not through the
  // entry itself.
  void saveRecord(bool showReport) override { entry_->saving().saveRecord(showReport); }
  bool newRecordPending() const override { return entry_->newRecordPending(); }
  bool recordChanged() const override { return entry_->recordChanged(); }
  void showStatisticsPreparation(RecordDatabaseMode mode) override { entry_->saving().showStatisticsPreparation(mode); }
  const RecordStore& recordStore() const override { return entry_->recordStore(); }

  // RecordEntryWindow
  QWidget* owner() override { return &window_.widget(); }
  OpenBill& openBill() override { return window_.openBill(); }
  QTableView* recordGrid() override { return &panel_.recordGrid(); }
  QListWidget* historyList() override { return &panel_.historyList(); }
  QWidget* canvas() override { return &canvas_; }
  QWidget* photoBox(int k) const override { return canvas_.findChild<QWidget*>(QStringLiteral("photoBox(%1)").arg(k)); }
  // An empty picture leaves the prompt text in the photo box; a real picture shows with no text.
  void keepPhotoOnCanvas(int k, const QImage& picture) override {
    window_.designer().canvas().showPhoto(k, picture, picture.isNull() ? QStringLiteral("双击加载图片！") : QString());
  }
  void syncPhotoBoxes() override { window_.designer().canvas().syncPhotoBoxes(); }
  // The main toolbar's New command is enabled by name through the window's commands, not through a
  // button index.
  void setNewRecordEnabled(bool enabled) override { window_.commands().setEnabled(ToolbarCommand::New, enabled); }
  bool billLocked() const override { return window_.openBill().locked; }
  int currentBlock() const override { return window_.designer().currentBlock(); }
  void placeCanvasFrame(bool withRecordPanel) override { window_.placeCanvasFrame(withRecordPanel); }
  void popupBlockMenu(int block) override { window_.popupMenus().popupOrganisationMenu(block); }

  int blockCount() const override { return window_.blockCount(); }
  // The range check is the host's: blockView gives null outside 1..n, and view() then gives null
  // as well.
  QWidget* blockWidget(int block) const override { return window_.blockView(block); }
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
  // A block takes at most one follower: the kFollowed mark makes a second call return false, and
  // the view keeps the follower pointer until unfollowBlock sets it back to null.
  bool followBlock(int block, BlockFollower& follower) override {
    BlockView* v = view(block);
    if (!v || v->property(kFollowed).toBool()) return false;
    v->setProperty(kFollowed, true);
    v->setFollower(&follower);
    return true;
  }
  // Clears the follower and the mark, so the same block can be followed again later.
  void unfollowBlock(int block) override {
    BlockView* v = view(block);
    if (!v) return;
    v->setFollower(nullptr);
    v->setProperty(kFollowed, false);
  }

 private:
  static constexpr const char* kFollowed = "mhRecordEntry";

  BlockView* view(int block) const { return qobject_cast<BlockView*>(blockWidget(block)); }

  RecordPanelHost& window_;
  RecordPanel& panel_;
  QWidget& canvas_;
  QPointer<RecordEntry> entry_;
};

// The window as the record toolbar sees it; goes with the toolbar.
class WindowForRecordToolbar : public QObject, public RecordToolbarHost {
 public:
  WindowForRecordToolbar(RecordPanelHost& window, RecordPanel& panel, ConditionChooser chooseCondition)
      : window_(window), panel_(panel), chooseCondition_(std::move(chooseCondition)) {}

  QWidget* owner() override { return &window_.widget(); }
  void putAwayReportList() override { panel_.hideSavedReportList(); }
  // Protected toolbar actions ask the window's permission gate.
  bool checkPermission(ProtectedAction action) override { return window_.permissionGate().checkPermission(action); }
  std::optional<RecordQuery> chooseCondition(const BillTemplate& bill, const QString& recordDb,
                                             const RecordQuery& current) override {
    if (!chooseCondition_) return std::nullopt;
    // Without a chooser there is no dialog, and the caller keeps its current condition.
    return chooseCondition_(bill, recordDb, current, &window_.widget());
  }

 private:
  RecordPanelHost& window_;
  RecordPanel& panel_;
  ConditionChooser chooseCondition_;
};

}  // namespace

// panel_ refers to a QWidget whose parent is the window, so the window owns it and deletes it. The
// buttons are appended in the order of RecordToolbar::entries(), and toolbarButton relies on that
// order when it maps a command to its place.
RecordPanel::RecordPanel(RecordPanelHost& window) : window_(window), panel_(*new QWidget(&window.widget())) {
  panel_.setObjectName(QStringLiteral("recordPanel"));
  panel_.hide();
  KeepGradientRows(panel_);
  for (const RecordToolbarEntry& entry : RecordToolbar::entries()) {
    auto* button = new PictureBox(&panel_, QString::fromLatin1(entry.buttonName), QSize(32, 32));
    button->setAccessibleName(QString::fromUtf8(entry.caption));
    button->setAutoSize(true);
    button->setHandCursor(true);
    buttons_.append(button);
  }
}

RecordEntry* RecordPanel::connectRecordEntry() {
  // Record entry's canvas is the window's bill canvas, the same one the photo boxes and the
  // history list stand on.
  auto* side = new WindowForRecordEntry(window_, *this, window_.billCanvas());
  auto* entry = new RecordEntry(*side, side);
  side->setEntry(entry);
  window_.setRecordCommands(side);
  return entry;
}

RecordToolbar* RecordPanel::connectRecordToolbar(RecordEntry& entry, ConditionChooser chooseCondition) {
  auto* host = new WindowForRecordToolbar(window_, *this, std::move(chooseCondition));
  auto* toolbar = new RecordToolbar(buttons_, entry, *host);
  // The host is reparented to the toolbar, which keeps a reference to it, so the two are deleted
  // together.
  host->setParent(toolbar);
  // The toolbar's 新增 leaves the typing in the first block, also when the
  // command refused a second new record; a record whose changes the user
  // kept (否 to giving them up) keeps the caret where it was.
  QObject::connect(toolbar, &RecordToolbar::newRecordRequested, &window_.widget(), [this] {
    window_.commands().run(ToolbarCommand::New);
    // After the command runs: if New was refused because a new record is already pending,
    // newRecordPending is true, so the caret still goes to block 1; only a shown record that stays
    // unsaved and changed keeps the caret.
    if (const RecordCommands* records = window_.recordCommands();
        records && !records->newRecordPending() && records->recordChanged())
      return;
    // The focus goes to block 1 only when that view exists and is visible, for example not while
    // no bill type is open.
    if (QWidget* first = window_.blockView(1); first && first->isVisible()) window_.focusBlock(1);
  });
  return toolbar;
}

QListWidget& RecordPanel::historyList() {
  if (!historyList_) {
    // The history list's parent is the canvas, not the panel, because record entry opens it under
    // a block on the canvas.
    historyList_ = new QListWidget(&window_.billCanvas());
    historyList_->setObjectName(QStringLiteral("historyList"));
    historyList_->hide();
    // The canvas's last control in the focus chain, before the record panel.
    PlaceInFocusChainAfter(LastControlIn(window_.templateBlock()), *historyList_);
  }
  return *historyList_;
}

QTableView& RecordPanel::recordGrid() {
  if (!recordGrid_) {
    // The captions are the horizontal header and column 0 the running
    // number; the rows come from record entry's model, fetched as they are
    // shown.
    recordGrid_ = new QTableView(&panel_);
    recordGrid_->setObjectName(QStringLiteral("recordGrid"));
    recordGrid_->verticalHeader()->hide();
    recordGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    recordGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    recordGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recordGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows a line of text high: the style's own row height shows only a few
    // records in the panel at the window's usual size.
    recordGrid_->verticalHeader()->setMinimumSectionSize(1);
    // Row height is the font height plus 4, so a 13-pixel font gives 17-pixel rows; the minimum
    // section size of 1 keeps the style from raising it.
    recordGrid_->verticalHeader()->setDefaultSectionSize(recordGrid_->fontMetrics().height() + 4);
    // The grid starts 36 pixels down, below the toolbar's row; fitRecordGrid takes its height from
    // that y.
    recordGrid_->move(0, 36);
    recordGrid_->show();
    fitRecordGrid();
    // After the canvas's controls in the focus chain, before the report list.
    PlaceInFocusChainAfter(canvasFocusEnd(), *recordGrid_);
  }
  return *recordGrid_;
}

QListWidget& RecordPanel::savedReportList() {
  if (!savedReportList_) {
    savedReportList_ = new QListWidget(&panel_);
    savedReportList_->setObjectName(QStringLiteral("savedReportList"));
    savedReportList_->hide();
    // The record panel's last control in the focus chain.
    PlaceInFocusChainAfter(recordGrid_ ? LastControlIn(*recordGrid_) : canvasFocusEnd(), *savedReportList_);
  }
  return *savedReportList_;
}

// The end moves once the history list exists: before that it is the last control in the template
// block.
QWidget& RecordPanel::canvasFocusEnd() { return LastControlIn(historyList_ ? *historyList_ : window_.templateBlock()); }

void RecordPanel::hideSavedReportList() {
  // Hiding never builds the list; a list not yet made has nothing to hide.
  if (savedReportList_) savedReportList_->hide();
}

PictureBox& RecordPanel::toolbarButton(RecordToolbarCommand command) const {
  // buttons_ is indexed by toolbar place, so placeOf has to give a place between 0 and the number
  // of entries minus one.
  return *buttons_[int(RecordToolbar::placeOf(command))];
}

QPoint RecordPanel::savedReportListPlace() const {
  // The saved-report list opens at the top-left corner of the batch-print button.
  return toolbarButton(RecordToolbarCommand::BatchPrint).geometry().topLeft();
}

void RecordPanel::selectNewestRecord() {
  // Row 0 is the newest record; nothing is selected when the grid is not built, has no model or
  // has no rows.
  if (recordGrid_ && recordGrid_->model() && recordGrid_->model()->rowCount() > 0) recordGrid_->selectRow(0);
}

// isHidden tests only the panel's own hidden state, so a panel shown before its window appears
// already counts as shown.
bool RecordPanel::shown() const { return !panel_.isHidden(); }

void RecordPanel::fitRecordGrid() {
  if (!recordGrid_) return;
  // The height never drops below zero: a panel 30 pixels high with the grid at y 36 gives 0, not
  // -6.
  recordGrid_->resize(panel_.width(), std::max(0, panel_.height() - recordGrid_->y()));
}

bool RecordPanel::showToolbarPictures(const QString& skin) {
  // Calling again with the skin already shown does no work and returns false; toolbarSkin_ changes
  // only after every button has been given its picture.
  if (toolbarSkin_ == skin) return false;
  // A picture missing from the skin leaves the button's previous picture.
  for (const RecordToolbarEntry& entry : RecordToolbar::entries())
    window_.startupPictures().show(toolbarButton(entry.command), SkinButton(QLatin1String(entry.picture), skin));
  toolbarSkin_ = skin;
  return true;
}

void RecordPanel::placeToolbarButtons() {
  QVector<QSize> sizes;
  for (PictureBox* b : buttons_) sizes.append(b->innerSize());
  // The plan turns the buttons' picture sizes into positions, and each button is moved to the
  // point at its own index.
  const QVector<QPoint> places = layout::PlanRecordToolbar(sizes);
  for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->move(places[i]);
}

// Sets the rectangle only: the panel keeps its shown or hidden state and the grid is not refitted,
// which showIn does.
void RecordPanel::placeIn(const QRect& rect) { panel_.setGeometry(rect); }

void RecordPanel::showIn(const QRect& rect) {
  panel_.setGeometry(rect);
  panel_.show();
  // The grid is refitted after the new geometry, since its size comes from the panel's height.
  fitRecordGrid();
}

// Hides only the panel; the grid and lists it holds keep their state and show again with it.
void RecordPanel::hidePanel() { panel_.hide(); }

}  // namespace mh
