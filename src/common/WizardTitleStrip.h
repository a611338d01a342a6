#pragma once
// The head and side of the borderless wizard windows: a dark blue strip
// with the title in white 黑体 12 pt and, at its right end, the close label
// "关闭本窗口！", by which the window is dragged; and the skin's side
// picture guide.jpg.
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace mh {

// The title strip; its title and close labels are returned through the
// pointers. The close label sends linkActivated when clicked.
QWidget* MakeWizardTitleStrip(QDialog* dialog, const QString& text, QLabel** title, QLabel** close);
// The skin's guide.jpg, scaled to width pixels when width > 0, else at its
// own size; the window is dragged by it too.
QLabel* MakeWizardSidePicture(QDialog* dialog, int width = 0);

}  // namespace mh
