// The main toolbar's buttons: built, placed and following their commands.
#include "MainToolbar.h"

#include <QVector>

#include "InsertionMode.h"
#include "MainLayout.h"
#include "PopupMenus.h"
#include "SkinButton.h"
#include "StartupPictures.h"
#include "ToolbarAction.h"
#include "ToolbarCommands.h"
#include "ToolbarDispatcher.h"
#include "MainToolbarHost.h"
#include "billmodel/OpenBill.h"
#include "common/Units.h"
#include "platform/PictureBox.h"

namespace mh {

MainToolbar::MainToolbar(MainToolbarHost& window, ToolbarDispatcherHost& handlers, PictureBox& titlePicture)
    : window_(window), titlePicture_(titlePicture) {
  ToolbarCommands& commands = window_.commands();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ToolbarEntry& entry = ToolbarDispatcher::entries()[i];
    auto* button = new PictureBox(&titlePicture_, QString::fromLatin1(entry.buttonName), QSize(52, 34));
    button->setAccessibleName(QString::fromUtf8(entry.caption));
    button->setAutoSize(true);
    button->setHandCursor(true);
    buttons_[i] = button;
    // The button shows its command's state; its click triggers the command.
    ToolbarAction& action = commands.action(entry.command);
    QObject::connect(&action, &ToolbarAction::enabledChanged, button, &QWidget::setEnabled);
    QObject::connect(&action, &ToolbarAction::toolTipChanged, button, &QWidget::setToolTip);
    QObject::connect(&action, &ToolbarAction::pictureShown, button,
                     [button](const QString& path) { button->loadPicture(path); });
    const ToolbarCommand command = entry.command;
    QObject::connect(button, &PictureBox::clicked, &window_.widget(),
                     [&commands, command] { commands.trigger(command); });
  }
  // The first two buttons stand where the title picture leaves room for
  // them; the row after them is laid out from their places.
  button(ToolbarCommand::BillTypeWizard).move(twipsToPixelsX(720), twipsToPixelsY(660));
  button(ToolbarCommand::Lock).move(twipsToPixelsX(2280), twipsToPixelsY(660));
  dispatcher_ = std::make_unique<ToolbarDispatcher>(handlers);
}

MainToolbar::~MainToolbar() = default;

PictureBox& MainToolbar::button(ToolbarCommand command) const { return *buttons_[ToolbarDispatcher::placeOf(command)]; }

void MainToolbar::layoutToolbar() {
  QVector<QSize> sizes;
  for (PictureBox* b : buttons_) sizes.append(b->innerSize());
  const QVector<QPoint> pos = layout::PlanToolbar(sizes, button(ToolbarCommand::BillTypeWizard).pos(),
                                                  button(ToolbarCommand::Lock).pos(), titlePicture_.innerSize().width());
  // The first two keep their places; the others follow them.
  for (size_t i = 2; i < buttons_.size(); ++i) buttons_[i]->move(pos[int(i)]);
  button(ToolbarCommand::New).show();
  button(ToolbarCommand::InsertionMode).show();
}

void MainToolbar::layOut() {
  layoutToolbar();
  const QSize newButton = button(ToolbarCommand::New).size();
  showStoredInsertionMode();
  // The insertion-mode handler gives the new button its picture; when that
  // changes the button's size, the row behind it closes up to it again.
  if (button(ToolbarCommand::New).size() != newButton) layoutToolbar();
}

void MainToolbar::showStartPictures(const QString& skin) {
  // The new button's picture comes with the insertion mode at every layout.
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart)
      window_.startupPictures().show(button(entry.command), SkinButton(QLatin1String(entry.pictures.atStart), skin));
  window_.commands().showToolTips();
}

void MainToolbar::showInsertionMode(bool lockedFamily, const QString& digit) {
  // The pictures of the state the mode belongs to, as the toolbar's entries name them.
  const auto statePicture = [lockedFamily](ToolbarCommand command) {
    const ToolbarPictures& pictures = ToolbarDispatcher::entryOf(command).pictures;
    return SkinButton(QString::fromUtf8(lockedFamily ? pictures.locked : pictures.unlocked));
  };
  PictureBox& newButton = button(ToolbarCommand::New);
  newButton.clear();
  window_.startupPictures().show(newButton, statePicture(ToolbarCommand::New));
  QFont font = newButton.font();
  font.setPointSizeF(5);
  newButton.setFont(font);
  newButton.setForeColor(lockedFamily ? QColor(0, 0, 255) : QColor(255, 0, 0));
  const QSize inner = newButton.innerSize();
  newButton.setCurrentPos(QPointF(inner.width() - 18, inner.height() - 15));
  newButton.printText(digit);
  window_.startupPictures().show(button(ToolbarCommand::Save), statePicture(ToolbarCommand::Save));
}

void MainToolbar::showStoredInsertionMode() {
  const bool locked = window_.openBill().locked;
  window_.popupMenus().applyInsertionMode(locked, StoredInsertionMode(locked));
}

}  // namespace mh
