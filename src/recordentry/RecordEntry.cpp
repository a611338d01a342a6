// Record entry on the main window: the record grid and its selection, the new record, the typing keys and the input-
// history list, F4 and F6, the photo boxes with their picture buffer, the record save and the statistics preparation.
#include "RecordEntry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QTableView>
#include <QWidget>

#include "billmodel/BlockNumber.h"
#include "billmodel/OpenBill.h"
#include "platform/Dialogs.h"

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
    : QObject(parent), window_(window), history_(this) {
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

void RecordEntry::markChanged() { shown_.changed = true; }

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
  history_.close();
  hideHistoryList();
  mismatchTold_ = false;
  photos_.reset(window_.openBill().tpl);
  photoTextHidden_.clear();  // the blocks were made anew, all shown
  texts_ = QVector<QString>(window_.blockCount());
  attachBlocks();
  followPhotoBoxes();
}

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
  if (type == QEvent::MouseButtonDblClick) {
    for (const PhotoBufferRow& r : photos_.rows) {
      if (photoBox(r.boxNumber()) == watched) {
        choosePhoto(r.boxNumber());
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh
