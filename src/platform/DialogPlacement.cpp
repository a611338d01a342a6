// Where the programs' dialogs open: centred over the window they belong to, or, for the dialogs drawn that way,
// centred on the screen.
#include "DialogPlacement.h"

#include <xcb/xcb.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <optional>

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

// Where the X server has the window's inner top-left corner; nullopt off X11
// or when it cannot be asked.
std::optional<QPoint> positionOnX11(QWidget* w) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !w->windowHandle() || w->devicePixelRatioF() != 1.0) return std::nullopt;
  xcb_connection_t* connection = x11->connection();
  const auto window = static_cast<xcb_window_t>(w->winId());
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (!geometry) return std::nullopt;
  const xcb_window_t root = geometry->root;
  free(geometry);
  xcb_translate_coordinates_reply_t* origin =
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
  if (!origin) return std::nullopt;
  const QPoint position(origin->dst_x, origin->dst_y);
  free(origin);
  return position;
}

}  // namespace

void DialogPlacement::syncPosition(QWidget* window) {
  // Only borderless windows: those were seen where Qt did not think they
  // were, and for them inner and outer corner are the same.
  if (!window || !window->isWindow() || !window->isVisible() || !isBorderless(window)) return;
  QWindow* handle = window->windowHandle();
  const std::optional<QPoint> actual = positionOnX11(window);
  if (!handle || !actual) return;
  // Drop-down lists and menus are put where the native window is thought to
  // stand, which may still be the corner of the screen while the widget
  // already knows the real place: both are told. Told where it already
  // stands, the window does not move.
  if (handle->position() != *actual) handle->setPosition(*actual);
  if (window->geometry().topLeft() != *actual) window->move(*actual);
}

void DialogPlacement::install() {
  auto* app = QCoreApplication::instance();
  if (!app || app->findChild<DialogPlacement*>(QString(), Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new DialogPlacement(app));
}

namespace {

const char* const kCentredOnScreen = "mhCentredOnScreen";
// The outer rectangle a window was placed at, its frame as then assumed.
const char* const kPlacedFrame = "mhPlacedFrame";
// The size a window was centred as when not its own (invalid: its own).
const char* const kCentredAs = "mhCentredAs";

bool opensCentredOnScreen(const QWidget* w) { return w->property(kCentredOnScreen).toBool(); }

// The window the dialog belongs to, or nullptr.
QWidget* ownerOf(QWidget* dialog, QWidget* owner) {
  if (!owner) owner = dialog->parentWidget() ? dialog->parentWidget()->window() : DialogOwner(nullptr);
  if (owner) owner = owner->window();
  return owner == dialog ? nullptr : owner;
}

// Moves the dialog so that the outer frame of a window of size (its own
// when none is given) would have its middle on centre, kept inside the
// screen's available area.
void centreAt(QWidget* dialog, QWidget* owner, QPoint centre, const QRect& area, QSize size = QSize()) {
  // A decorated dialog is moved by its frame, which the window manager may
  // make known only once it is on the screen; till then the owner's frame
  // stands in for it, and the window is placed again when its own is known.
  QMargins frame;
  if (!isBorderless(dialog)) {
    frame = decorationOf(dialog);
    if (frame.isNull() && owner) frame = decorationOf(owner);
  }
  const QSize outer = dialog->size().grownBy(frame);
  const QSize centred = size.isValid() ? size.grownBy(frame) : outer;
  QPoint topLeft(centre.x() - (centred.width() - 1) / 2, centre.y() - (centred.height() - 1) / 2);
  // Kept in as the window it is centred as would be: the same place.
  if (area.isValid()) {
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - centred.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - centred.height())));
  }
  dialog->move(topLeft);
  // Placed again as it was placed here when its frame proves another.
  dialog->setProperty(kPlacedFrame, QRect(topLeft, outer));
  dialog->setProperty(kCentredAs, size);
}

}  // namespace

void DialogPlacement::centreOnOwner(QWidget* dialog, QWidget* owner) { placeAsCentredOnOwner(dialog, QSize(), owner); }

void DialogPlacement::placeAsCentredOnOwner(QWidget* window, QSize size, QWidget* owner) {
  if (!window || !window->isWindow()) return;
  owner = ownerOf(window, owner);
  if (owner) syncPosition(owner);
  QScreen* screen = owner ? owner->screen() : window->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QPoint centre = owner && owner->isVisible() ? owner->frameGeometry().center() : area.center();
  centreAt(window, owner, centre, area, size);
}

void DialogPlacement::centreOnScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  QWidget* owner = ownerOf(window, nullptr);
  QScreen* screen = owner ? owner->screen() : window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  if (!area.isValid()) return;
  centreAt(window, owner, area.center(), area);
}

void DialogPlacement::openCentredOnScreen(QWidget* window) {
  if (!window) return;
  window->setProperty(kCentredOnScreen, true);
  // Not a dialog, or a dialog whose place the filter will not set: placed now.
  if (!qobject_cast<QDialog*>(window)) centreOnScreen(window);
}

void DialogPlacement::placeAgainWithItsFrame(QWidget* window) {
  const QRect placed = window->property(kPlacedFrame).toRect();
  // Not placed here, moved since, or its frame was the one assumed.
  if (placed.isNull() || window->pos() != placed.topLeft() || window->frameGeometry() == placed) return;
  placeOnShow(window);
}

void DialogPlacement::placeOnShow(QWidget* dialog) {
  if (opensCentredOnScreen(dialog))
    centreOnScreen(dialog);
  else
    placeAsCentredOnOwner(dialog, dialog->property(kCentredAs).toSize());
}

bool DialogPlacement::eventFilter(QObject* watched, QEvent* event) {
  // A window manager may place a window where Qt did not ask when it maps it,
  // and Qt does not always hear of it: once a top-level window is on the
  // screen, its place is checked with the window system.
  if (event->type() == QEvent::Expose && watched->isWindowType()) {
    auto* window = static_cast<QWindow*>(watched);
    if (window->isExposed() && !synced_.contains(window)) {
      synced_.insert(window);
      connect(window, &QObject::destroyed, this, [this, window] { synced_.remove(window); });
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != window || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        QTimer::singleShot(0, w, [w] {
          syncPosition(w);
          placeAgainWithItsFrame(w);
        });
      }
    }
  }
  // A press or a key in a borderless window may open a drop-down list or a
  // menu under the control it reaches: the window's place is checked first,
  // since the window manager may have moved it after the check above.
  // Typing is not held up: of the keys only those that reach a drop-down
  // list count, and an event passed on to the parents is checked once.
  const bool mayOpenPopup = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::ContextMenu ||
                            (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched));
  if (mayOpenPopup && watched->isWidgetType() && event != lastChecked_) {
    lastChecked_ = event;
    QWidget* top = static_cast<QWidget*>(watched)->window();
    if (top->windowType() != Qt::Popup && top->windowType() != Qt::ToolTip && isBorderless(top)) syncPosition(top);
  }
  // Show reaches the filter before the dialog's own show handling: placed
  // here, the dialog counts as moved and Qt leaves it where it is.
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* dialog = static_cast<QWidget*>(watched);
    if (dialog->isWindow() && qobject_cast<QDialog*>(dialog) && !dialog->testAttribute(Qt::WA_Moved) &&
        !dialog->isMaximized() && !dialog->isFullScreen()) {
      placeOnShow(dialog);
      // A message box takes its final size in its own show handling, still
      // before it reaches the screen: it is centred again at that size.
      showing_ = dialog;
      QTimer::singleShot(0, this, [this] { showing_ = nullptr; });
    }
  } else if (event->type() == QEvent::Resize && watched == showing_) {
    placeOnShow(static_cast<QWidget*>(watched));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh
