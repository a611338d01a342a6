#pragma once
// Work whose first run is dear (fonts looked up, pictures drawn) done while
// the user looks at a freshly shown window rather than in his first click:
// the steps start once the window is first painted, never before (the start
// is measured to that paint), and each runs on a zero-timer of its own, so
// input waits for one step at most.
#include <QList>
#include <functional>

class QWidget;

namespace mh {

void RunAfterFirstPaint(QWidget& window, QList<std::function<void()>> steps);

}  // namespace mh
