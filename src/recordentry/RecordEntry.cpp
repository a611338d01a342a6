// Record entry on the main window: the blocks and the record they show, the new record and the automatic blocks.
#include "RecordEntry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTableView>
#include <QWidget>

#include "EngineNoticeBoxes.h"
#include "billmodel/BlockNumber.h"
#include "billmodel/OpenBill.h"
#include "platform/Dialogs.h"
#include "records/BillBlocks.h"
#include "records/BlockCalculator.h"
#include "records/NewRecord.h"

namespace mh {

namespace {

// Marks the program showing a record for as long as it lives.
class ShowingScope {
 public:
  ShowingScope(bool& flag, bool on) : flag_(flag), old_(flag) { flag_ = flag_ || on; }
  ~ShowingScope() { flag_ = old_; }
  ShowingScope(const ShowingScope&) = delete;
  ShowingScope& operator=(const ShowingScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

RecordEntry::RecordEntry(RecordEntryWindow& window, QObject* parent)
    : QObject(parent),
      window_(window),
      photos_(window),
      typing_(window, *this),
      saving_(window, *this, shown_, photos_) {
  // A chosen picture is work of the user's that the next save stores.
  connect(&photos_, &PhotoBoxes::photoChosen, this, &RecordEntry::markChanged);
  connect(&grid_, &RecordGridModel::readFailed, this,
          [](const QString& message) { dialogs().error(QStringLiteral("出错了：") + message); });
  // Block views appear whenever the designer makes one; each is followed
  // once it is shown.
  window_.canvas()->installEventFilter(this);
  // A click on the canvas between the blocks gives it the keys, F6 among them.
  window_.canvas()->setFocusPolicy(Qt::ClickFocus);
}

RecordEntry::~RecordEntry() {
  window_.canvas()->removeEventFilter(this);
  for (int i = 1; i <= window_.blockCount(); ++i) window_.unfollowBlock(i);
  if (gridView_) gridView_->setModel(nullptr);
}

bool RecordEntry::blockVisible(int block) const {
  const QWidget* w = block >= 1 && block <= window_.blockCount() ? window_.blockWidget(block) : nullptr;
  return w && w->isVisible();
}

RecordEntry::TypedRecord RecordEntry::typedRecord() const {
  TypedRecord typed;
  typed.isNew = shown_.newPending;
  typed.record.id = typed.isNew ? 0 : shown_.id;
  typed.record.texts = blockTexts();
  typed.changed = shown_.changed;
  return typed;
}

QVector<QString> RecordEntry::blockTexts() const {
  QVector<QString> texts = texts_;
  texts.resize(window_.blockCount());
  return texts;
}

QString& RecordEntry::typedText(int block) {
  if (texts_.size() < block) texts_.resize(block);
  return texts_[blockIndexOf(block)];
}

void RecordEntry::attachBlocks() {
  const int n = window_.blockCount();
  for (int i = 1; i <= n; ++i) {
    if (window_.followBlock(i, *this)) typedText(i) = window_.blockText(i);
  }
}

void RecordEntry::blockTextChanged(int block) {
  if (block < 1 || block > window_.blockCount() || !window_.blockWidget(block)) return;
  typedText(block) = window_.blockText(block);
  if (!showing_) markChanged();
}

bool RecordEntry::blockInput(int block, QEvent* event) { return typing_.blockInput(block, event); }

void RecordEntry::markChanged() { shown_.changed = true; }

void RecordEntry::typeText(int block, const QString& text) { putText(block, text, true); }

bool RecordEntry::recordOpen() const { return shown_.newPending || shown_.id != 0; }

void RecordEntry::putText(int block, const QString& text, bool byUser) {
  if (block < 1 || block > window_.blockCount()) return;
  QString& typed = typedText(block);
  const ShowingScope scope(showing_, !byUser);
  if (window_.blockWidget(block)) {
    window_.setBlockText(block, text);
    typed = window_.blockText(block);
  } else if (typed != text) {
    typed = text;
    if (byUser) markChanged();
  }
}

void RecordEntry::setBlockText(int block, const QString& text) {
  // A computation over blank blocks with no record behind them changes
  // nothing anyone could save.
  putText(block, text, recordOpen());
}

void RecordEntry::setBlockTexts(const QVector<QString>& texts) {
  for (int i = 0; i < texts.size(); ++i) setBlockText(storedNumberOf(i), texts[i]);
}

void RecordEntry::billOpened() {
  shown_ = ShownRecordState{};
  gridRow_ = 0;
  query_ = RecordQuery{};  // a query names the blocks of the bill type it was made for
  typing_.billOpened();
  photos_.buffer().reset(window_.openBill().tpl);
  photoTextHidden_.clear();  // the blocks were made anew, all shown
  texts_ = QVector<QString>(window_.blockCount());
  attachBlocks();
  photos_.followBoxes();
}

void RecordEntry::photoBoxesChanged() {
  photos_.buffer().follow(window_.openBill().tpl, shown_.newPending ? 0 : shown_.id);
  photos_.followBoxes();
  // A block that left the photo mode shows its text box again.
  showBlocksByMode();
  // The boxes made again show the record's pictures, each under its block.
  if (recordOpen()) photos_.showBoxes();
}

void RecordEntry::photoBoxesRemoved() { window_.syncPhotoBoxes(); }

void RecordEntry::showBlocksByMode() {
  const BillTemplate& tpl = window_.openBill().tpl;
  const bool locked = window_.billLocked();
  for (auto it = photoTextHidden_.begin(); it != photoTextHidden_.end();) {
    const int block = *it;
    const bool photoBlock = tpl.hasBlock(block) && tpl.block(block).autoMode.mode() == AutoMode::Photo;
    QWidget* view = block <= window_.blockCount() ? window_.blockWidget(block) : nullptr;
    if (view) view->setVisible(!(locked && photoBlock));
    it = photoBlock ? std::next(it) : photoTextHidden_.erase(it);
  }
}

bool RecordEntry::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == window_.canvas()) {
    // A view is listed in the block array right after it is made: follow it
    // once that is done (or when it is shown, whichever comes first).
    if (type == QEvent::ChildAdded)
      QMetaObject::invokeMethod(this, &RecordEntry::attachBlocks, Qt::QueuedConnection);
    else if (type == QEvent::ChildPolished)
      attachBlocks();
    else if (type == QEvent::KeyPress && window_.canvas()->hasFocus() &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F6) {
      recalcAutoBlocks();
      return true;
    }
    return false;
  }
  return QObject::eventFilter(watched, event);
}

void RecordEntry::startNewRecord(int mode) {
  typing_.hideHistoryList();
  OpenBill& bill = window_.openBill();
  const QString refusal = NewRecordStartRefusal(bill, shown_.newPending);
  if (!refusal.isEmpty()) {
    dialogs().warn(refusal);
    return;
  }
  // The blank record takes the place of the one shown: its changes are
  // given up only when the user agrees, as for any other record shown.
  if (!mayDropTypedRecord()) return;
  attachBlocks();
  CatchUpNumberControl(bill, recordStore());
  const NewRecordBlocks prepared = PrepareNewRecord(bill, blockTexts(), mode);
  ShowEngineNotices(prepared.notices);
  // What the program puts into a new record is no typing of the user's: a
  // fresh record becomes unsaved work with the first change he makes.
  for (int i = 0; i < prepared.texts.size(); ++i) putText(storedNumberOf(i), prepared.texts[i], false);
  shown_.changed = false;
  photoTextHidden_ += prepared.hiddenBlocks;
  showBlocksByMode();
  // A new record starts without pictures.
  photos_.buffer().startNewRecord();
  photos_.showBoxes();
  shown_.newPending = true;
  if (blockVisible(1)) window_.focusBlock(1);
}

QString RecordEntry::recalcAutoBlocks() {
  OpenBill& bill = window_.openBill();
  attachBlocks();
  const QVector<QString> texts = blockTexts();
  BillBlocks model = BillBlocks::fromOpenBill(bill, texts, window_.billLocked(), shown_.newPending);
  const QString problems = RecalcAutoBlocks(model);
  ShowEngineNotices(model.notices);
  const QVector<QString> computed = model.texts();
  for (int i = 0; i < computed.size() && i < texts.size(); ++i)
    if (computed[i] != texts[i]) setBlockText(storedNumberOf(i), computed[i]);
  if (!problems.isEmpty()) dialogs().warn(problems);
  return problems;
}

}  // namespace mh
