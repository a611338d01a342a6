// One text block on the design canvas (blockViews(n)).
#include "BlockView.h"

#include "DesignerViewHost.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextEdit>

#include "billmodel/BillTemplate.h"
#include "billmodel/BlockTextPainter.h"
#include "common/BlockFollower.h"

namespace mh {

namespace {

// The editor typed into. A block holds plain text, so a paste (keys, menu,
// middle button) or a drop takes the text once and inserts just that. The
// general path asks the source for its formats and then for its data, and
// a clipboard owner that serves once or goes away between the asks leaves
// it with nothing, or with data that is gone.
class BlockEditor : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (!source) return;
    const QString text = source->text();
    if (!text.isEmpty()) insertPlainText(text);
  }
};

}  // namespace

BlockView::BlockView(const BillTemplate& bill, int number, QWidget* canvas)
    : QWidget(canvas), bill_(bill), number_(number) {
  setObjectName(QStringLiteral("blockViews(%1)").arg(number));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::IBeamCursor);
}

const TemplateBlock* BlockView::block() const {
  return bill_.hasBlock(number_) ? &bill_.block(number_) : nullptr;
}

QString BlockView::text() const {
  return editor_ && editor_->isVisible() ? editor_->toPlainText() : text_;
}

void BlockView::setText(const QString& text) {
  passOver_ = false;
  if (editor_ && editor_->isVisible()) {
    if (editor_->toPlainText() != text) editor_->setPlainText(text);  // the editor reports the change
    return;
  }
  if (text_ == text) return;
  text_ = text;
  update();
  if (follower_) follower_->blockTextChanged(number_);
}

void BlockView::setSelected(bool on) {
  if (selected_ == on) return;
  selected_ = on;
  placeEditor();
  update();
}

void BlockView::setBackColor(const QColor& color) {
  if (back_ == color) return;
  back_ = color;
  if (editor_) editor_->setStyleSheet(QStringLiteral("QTextEdit { background: %1; border: none; }").arg(color.name()));
  update();
}

void BlockView::setPassOverMark(bool on) {
  if (passOver_ == on) return;
  passOver_ = on;
  update();
}

void BlockView::insertAtCaret(const QString& text) {
  if (isEditing()) {
    QTextCursor caret = editor_->textCursor();
    caret.insertText(text);  // the editor reports the change
    editor_->setTextCursor(caret);
    return;
  }
  setText(text_ + text);
}

void BlockView::moveCaretToEnd() {
  if (isEditing()) editor_->moveCursor(QTextCursor::End);
}

void BlockView::selectAllText() {
  if (isEditing()) editor_->selectAll();
}

bool BlockView::isEditing() const { return editor_ && editor_->isVisible(); }

void BlockView::refresh() {
  if (editor_ && block()) {
    editor_->setFont(BlockFont(*block()));
    QPalette pal = editor_->palette();
    pal.setColor(QPalette::Text, block()->color());
    editor_->setPalette(pal);
    const Qt::Alignment align = block()->align == BlockAlignment::Right    ? Qt::AlignRight
                                : block()->align == BlockAlignment::Centre ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
    QTextCursor all(editor_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(align);
    all.mergeBlockFormat(format);
    placeEditor();
  }
  update();
}

void BlockView::placeEditor() {
  if (!editor_) return;
  // The editor is a child drawn over the block: on a selected block it stays
  // inside the border, so the block being typed into still shows it.
  editor_->setGeometry(selected_ ? rect().adjusted(1, 1, -1, -1) : rect());
}

void BlockView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), back_);
  if (const TemplateBlock* b = block(); b && !isEditing()) {
    // The routine draws at the block's place on the sheet; this widget lies
    // at that place rounded to whole pixels.
    p.translate(-x(), -y());
    PaintBlockText(p, *b, showsPassOverMark() ? QStringLiteral("A") : text_, Resolution::screen());
    p.resetTransform();
  }
  if (selected_) {
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void BlockView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  tookFocus(*event);
  // The focus handling may have moved the focus on (an automatic block in
  // record entry); only a block that keeps it is typed into.
  if (hasFocus()) startEditing();
}

void BlockView::tookFocus(QFocusEvent& event) {
  if (follower_) follower_->blockInput(number_, &event);
  if (!host_) return;
  const Qt::FocusReason reason = event.reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
    host_->blockViewFocusReturned(number_);
  else
    host_->blockViewFocused(number_);
}

void BlockView::startEditing() {
  if (!editor_) {
    editor_ = new BlockEditor(this);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setAcceptRichText(false);
    // A block is one field of a form: Tab goes on to the next field.
    editor_->setTabChangesFocus(true);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->document()->setDocumentMargin(0);
    editor_->setStyleSheet(QStringLiteral("QTextEdit { background: %1; border: none; }").arg(back_.name()));
    editor_->installEventFilter(this);
    connect(editor_, &QTextEdit::textChanged, this, &BlockView::editorTextChanged);
  }
  {
    const QSignalBlocker quiet(editor_);
    editor_->setPlainText(text_);
  }
  editor_->show();
  refresh();
  editor_->moveCursor(QTextCursor::End);
  setFocusProxy(editor_);
  // The block has just been handled as focused: the editor taking the focus
  // from it is no second focusing.
  const QScopedValueRollback handing(handingFocusToEditor_, true);
  editor_->setFocus();
}

void BlockView::editorTextChanged() {
  // The editor also reports its alignment and font being applied: only a
  // text that really changed is a change of the block.
  if (!editor_->isVisible() || editor_->toPlainText() == text_) return;
  passOver_ = false;
  text_ = editor_->toPlainText();
  if (follower_) follower_->blockTextChanged(number_);
}

void BlockView::finishEditing() {
  if (!editor_ || !editor_->isVisible()) return;
  text_ = editor_->toPlainText();
  setFocusProxy(nullptr);
  editor_->hide();
  update();
}

void BlockView::keyPressEvent(QKeyEvent* event) {
  if (follower_ && follower_->blockInput(number_, event)) return;
  QWidget::keyPressEvent(event);
}

bool BlockView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusOut: {
      // A box or menu opened over the window takes the focus only for a
      // while: the editor stays, so the keys typed after it still reach it.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) finishEditing();
      break;
    }
    case QEvent::KeyPress:
      if (follower_ && follower_->blockInput(number_, event)) return true;
      break;
    case QEvent::FocusIn:
      // The editor stays open (and the block's focus proxy) while a box or
      // menu has the focus, and a box may close only after the program made
      // another block current. So the focus reaching the block through its
      // editor (a click on it, Tab or Enter, the window active again) is the
      // block's focus as much as the focus reaching the block itself.
      if (!handingFocusToEditor_) tookFocus(*static_cast<QFocusEvent*>(event));
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace mh
