// The typing keys of the blocks and the input-history list offering the values typed before.
#include "BlockTyping.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include "billmodel/BlockNumber.h"
#include "platform/Dialogs.h"
#include "platform/StyleSheetWhenShown.h"
#include "RecordEntry.h"
#include "RecordEntryWindow.h"

namespace mh {

BlockTyping::BlockTyping(RecordEntryWindow& window, RecordEntry& entry)
    : window_(window), entry_(entry), history_(this) {}

void BlockTyping::billOpened() {
  history_.close();
  hideHistoryList();
  mismatchTold_ = false;
}

QListWidget& BlockTyping::historyList() {
  if (!historyList_) {
    // Made when the blocks are first typed into: a window only designing
    // never shows it.
    historyList_ = window_.historyList();
    SetStyleSheetWhenShown(*historyList_, QStringLiteral("QListWidget { background: rgb(255, 255, 225); color: blue; }"));
    QFont tipFont(QStringLiteral("宋体"));
    tipFont.setPointSizeF(10.5);
    tipFont.setUnderline(true);
    historyList_->setFont(tipFont);
    connect(historyList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
      if (!swallowKey_ && item) takeHistoryEntry(historyList_->row(item));
    });
  }
  return *historyList_;
}

void BlockTyping::hideHistoryList() {
  if (historyList_) historyList_->hide();
}

bool BlockTyping::blockInput(int block, QEvent* event) {
  if (event->type() == QEvent::KeyPress) return blockKey(block, static_cast<QKeyEvent*>(event));
  // The list belongs to the block it opened under: another block taking
  // the focus, in either state, puts it away.
  if (event->type() == QEvent::FocusIn && historyListBlock_ != block) hideHistoryList();
  return false;
}

bool BlockTyping::blockKey(int block, QKeyEvent* key) {
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (!window_.billLocked()) {
    // Design state: the blocks are design objects and take no typing.
    if (key->key() == Qt::Key_Backspace) return false;
    if (enter || key->key() == Qt::Key_Delete) return true;
    if (!key->text().isEmpty() && key->text()[0].isPrint()) {
      dialogs().info(QStringLiteral("已经是字块的解锁状态，录入数据请先锁定"));
      return true;
    }
    return false;
  }
  QListWidget* history = &historyList();
  if (enter && key->modifiers() == Qt::ControlModifier) {
    // The history lookup still runs for the text before the line break.
    lookUpHistory(block);
    if (window_.blockWidget(block)) window_.insertAtBlockCaret(block, QStringLiteral("\n"));
    return true;
  }
  switch (key->key()) {
    case Qt::Key_F4:
      window_.popupBlockMenu(block);
      return true;
    case Qt::Key_F6:
      entry_.recalcAutoBlocks();
      return true;
    case Qt::Key_Backspace:
      return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // The list follows the key; the block still takes it and moves its caret.
      if (history->isVisible() && history->count() > 0) moveHistorySelection(key->key() == Qt::Key_Up ? -1 : 1);
      return false;
    default:
      break;
  }
  if (enter) {
    if (history->isVisible() && history->currentRow() >= 0) takeHistoryEntry(history->currentRow());
    history->hide();
    if (block < window_.blockCount() && entry_.blockVisible(block + 1)) window_.focusBlock(block + 1);
    return true;
  }
  lookUpHistory(block);
  return false;
}

void BlockTyping::moveHistorySelection(int step) {
  QListWidget* history = &historyList();
  swallowKey_ = true;
  const int n = history->count();
  int row = history->currentRow();
  if (!history->isVisible() || row < 0) row = 0;
  else row = (row + step + n) % n;
  history->setCurrentRow(row);
  swallowKey_ = false;
}

void BlockTyping::takeHistoryEntry(int row) {
  QListWidget* history = &historyList();
  const int block = window_.currentBlock() > 0 ? window_.currentBlock() : historyListBlock_;
  if (row < 0 || row >= history->count() || block < 1 || block > window_.blockCount()) return;
  entry_.typeText(block, history->item(row)->text());
  history->hide();
  if (window_.blockWidget(block)) window_.focusBlockAtEnd(block);
}

void BlockTyping::lookUpHistory(int block) {
  const QString text = entry_.blockTexts().value(blockIndexOf(block));
  if (text.isEmpty()) return;
  const HistoryLookup::Result found = history_.lookup(entry_.recordStore(), block, window_.blockCount(), text);
  QListWidget* history = &historyList();
  if (found.status == HistoryLookup::Status::Found || found.status == HistoryLookup::Status::NoDatabase)
    mismatchTold_ = false;
  switch (found.status) {
    case HistoryLookup::Status::Mismatch:
      // Told once, after the key has reached the block: a box opened while
      // a key is handled would take the key and the ones typed after it.
      if (!mismatchTold_) {
        mismatchTold_ = true;
        QTimer::singleShot(0, this, [] { dialogs().warn(HistoryLookup::mismatchMessage()); });
      }
      return;
    case HistoryLookup::Status::Found:
      break;
    default:
      return;
  }
  if (found.values.isEmpty()) {
    history->hide();
    return;
  }
  history->clear();
  history->addItems(found.values);
  const QWidget* view = window_.blockWidget(block);
  if (!view) return;
  const QRect r = view->geometry();
  history->setGeometry(r.left(), r.bottom() + 1, r.width(), history->height());
  history->raise();
  history->show();
  // Always the same height, a whole number of rows: no entry shows cut in
  // half, and further entries scroll. Measured once shown, with its sheet.
  constexpr int kTipRows = 5;
  history->resize(history->width(), kTipRows * history->sizeHintForRow(0) + 2 * history->frameWidth());
  historyListBlock_ = block;
}

}  // namespace mh
