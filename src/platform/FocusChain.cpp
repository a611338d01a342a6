// A control made after its window was built takes the place in the window's focus chain (the Tab order, and where the
// focus goes when the focused control hides) that it would have had if made with its neighbours.
#include "FocusChain.h"

#include <QList>
#include <QWidget>

namespace mh {

void PlaceInFocusChainAfter(QWidget& anchor, QWidget& widget) {
  QList<QWidget*> controls;
  if (widget.focusPolicy() != Qt::NoFocus) controls.append(&widget);
  for (QWidget* w = widget.nextInFocusChain(); w && w != &widget; w = w->nextInFocusChain())
    if (widget.isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) controls.append(w);
  // Qt moves a control after another only when both take the focus; the
  // anchor is one that does.
  QWidget* previous = &anchor;
  for (QWidget* control : controls) {
    if (control->isAncestorOf(previous)) continue;
    QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

QWidget& LastControlIn(QWidget& widget) {
  QWidget* last = &widget;
  for (QWidget* w = widget.nextInFocusChain(); w && w != &widget; w = w->nextInFocusChain())
    if (widget.isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) last = w;
  return *last;
}

}  // namespace mh
