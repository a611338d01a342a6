#pragma once
// A style sheet given to a widget just before it is first shown. A style
// sheet costs the program's start Qt's sheet parser and a style of the
// widget's own; a widget the start leaves hidden need not pay for it until
// it shows, and then it shows with its sheet from its first paint on.
#include <QString>

class QWidget;

namespace mh {

void SetStyleSheetWhenShown(QWidget& widget, const QString& sheet);

}  // namespace mh
