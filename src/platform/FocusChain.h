#pragma once
// A control made after its window was built takes the place in the window's
// focus chain (the Tab order, and where the focus goes when the focused
// control hides) that it would have had if made with its neighbours.
class QWidget;

namespace mh {

// Puts the controls of widget (itself and what it holds, in their order)
// that take the focus right after anchor in the focus chain.
void PlaceInFocusChainAfter(QWidget& anchor, QWidget& widget);

// The last control of widget (itself or one it holds) in the focus chain;
// widget itself when it holds none.
QWidget& LastControlIn(QWidget& widget);

}  // namespace mh
