#pragma once
// One text block on the design canvas (blockViews(n)). It is a view of block n of
// the open bill's template: the canvas places it from the template's
// millimetres, and its text is drawn by the same routine that prints it, so
// the screen shows what the paper gets. While the user types into it, a text
// editor in the block's own font lies over it.
#include <QColor>
#include <QString>
#include <QWidget>

class QEvent;
class QFocusEvent;
class QTextEdit;

namespace mh {

class BillTemplate;
class DesignerViewHost;
class BlockFollower;
struct TemplateBlock;

class BlockView : public QWidget {
  Q_OBJECT

 public:
  BlockView(const BillTemplate& bill, int number, QWidget* canvas);

  int number() const { return number_; }

  // The text the block holds (the record's text for it).
  QString text() const;
  void setText(const QString& text);

  // Selected for the layout tools: shows the single-line border.
  bool isSelected() const { return selected_; }
  void setSelected(bool on);

  // The back colour that tells the block's auto mode.
  QColor backColor() const { return back_; }
  void setBackColor(const QColor& color);

  // Record entry passed over this automatic block: while it holds no text it
  // shows "A" for it; a text it is given (its number after a save, a stored
  // record's value) shows over the mark. The mark is only shown, never part
  // of text(), so it never reaches a record.
  bool showsPassOverMark() const { return passOver_ && text_.isEmpty(); }
  void setPassOverMark(bool on);

  // The window told when the block receives the keyboard focus; none for a
  // view that is only shown.
  void setHost(DesignerViewHost* host) { host_ = host; }

  // Record entry's keys and texts: the follower gets every key press and
  // focus-in of the block and of the editor typed into, before the editor
  // acts on it (BlockFollower::blockInput; true swallows the event), and
  // every change of the text (BlockFollower::blockTextChanged). The editor
  // is made only when typing starts, so the follower is handed in here
  // rather than filtering a widget that may not exist yet. Null: no one
  // follows.
  void setFollower(BlockFollower* follower) { follower_ = follower; }

  // While the block is edited: the caret after the last character, or the
  // whole text selected (typing then replaces it).
  void moveCaretToEnd();
  void selectAllText();

  // Puts text at the caret in place of the selected text while the block is
  // edited, else after its text.
  void insertAtCaret(const QString& text);

  // Applies the block's font and alignment to an open editor and repaints.
  void refresh();

  // Puts the caret after the last character of the text when editing starts.
  bool isEditing() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TemplateBlock* block() const;
  // The block or its editor received the focus: the follower, then the
  // window's focus handling, are told.
  void tookFocus(QFocusEvent& event);
  void startEditing();
  void finishEditing();
  void placeEditor();
  void editorTextChanged();

  const BillTemplate& bill_;
  int number_;
  QString text_;
  QColor back_{222, 222, 222};
  bool selected_ = false;
  bool passOver_ = false;
  QTextEdit* editor_ = nullptr;
  bool handingFocusToEditor_ = false;  // startEditing focuses the editor
  DesignerViewHost* host_ = nullptr;
  BlockFollower* follower_ = nullptr;
};

}  // namespace mh
