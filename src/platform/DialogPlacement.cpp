#include "DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>

#include "Dialogs.h"

namespace mh {
namespace {

bool isBorderless(const QWidget* w) { return w->windowFlags().testFlag(Qt::FramelessWindowHint); }

// Frame sizes the window manager adds; taken from the owner, which is shown
// already (a borderless or unmanaged owner has none).
QMargins decorationOf(const QWidget* owner) {
  const QRect inner = owner->geometry();
  const QRect outer = owner->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

void DialogPlacement::install() {
  auto* app = QCoreApplication::instance();
  if (!app || app->findChild<DialogPlacement*>(QString(), Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new DialogPlacement(app));
}

void DialogPlacement::centreOnOwner(QWidget* dialog, QWidget* owner) {
  if (!dialog || !dialog->isWindow()) return;
  if (!owner) owner = dialog->parentWidget() ? dialog->parentWidget()->window() : DialogOwner(nullptr);
  if (owner) owner = owner->window();
  if (owner == dialog) owner = nullptr;

  // A decorated dialog is moved by its frame, which is not known before it
  // is shown; the owner's frame stands in for it.
  const QMargins frame = owner && !isBorderless(dialog) ? decorationOf(owner) : QMargins();
  const QSize outer = dialog->size().grownBy(frame);
  QScreen* screen = owner ? owner->screen() : dialog->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();

  QPoint topLeft(centre.x() - (outer.width() - 1) / 2, centre.y() - (outer.height() - 1) / 2);
  if (area.isValid()) {
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height())));
  }
  dialog->move(topLeft);
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
  // Show reaches the filter before the dialog's own show handling: placed
  // here, the dialog counts as moved and Qt leaves it where it is.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* dialog = static_cast<QWidget*>(watched);
    if (dialog->isWindow() && qobject_cast<QDialog*>(dialog) && !dialog->testAttribute(Qt::WA_Moved) &&
        !dialog->isMaximized() && !dialog->isFullScreen())
      centreOnOwner(dialog);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh
