#include "MainToolbar.h"

#include <QVector>

#include "BillTypeTree.h"
#include "InsertionMode.h"
#include "MainLayout.h"
#include "PopupMenus.h"
#include "RecordCommands.h"
#include "SkinButton.h"
#include "TitleBar.h"
#include "ToolbarDispatcher.h"
#include "WindowParts.h"
#include "WindowStartup.h"
#include "billmodel/OpenBill.h"
#include "common/PermissionGate.h"
#include "platform/PictureBox.h"

namespace mh {

MainToolbar::MainToolbar(WindowParts& window, const Buttons& buttons, PictureBox& titlePicture)
    : window_(window),
      buttons_(buttons),
      titlePicture_(titlePicture),
      dispatcher_(std::make_unique<ToolbarDispatcher>(static_cast<ToolbarHost&>(*this))) {}

MainToolbar::~MainToolbar() = default;

void MainToolbar::run(ToolbarCommand command) { dispatcher_->dispatch(command); }

PictureBox& MainToolbar::toolbarButton(ToolbarCommand command) {
  return *buttons_[ToolbarDispatcher::placeOf(command)];
}

void MainToolbar::layoutToolbar() {
  QVector<QSize> sizes;
  for (PictureBox* b : buttons_) sizes.append(b->innerSize());
  const QVector<QPoint> pos =
      layout::PlanToolbar(sizes, toolbarButton(ToolbarCommand::BillTypeWizard).pos(),
                          toolbarButton(ToolbarCommand::Lock).pos(), titlePicture_.innerSize().width());
  // The first two keep their places; the others follow them.
  for (size_t i = 2; i < buttons_.size(); ++i) buttons_[i]->move(pos[int(i)]);
  toolbarButton(ToolbarCommand::New).show();
  toolbarButton(ToolbarCommand::InsertionMode).show();
  window_.titleBar().placeWindowLabels();
}

void MainToolbar::layOut() {
  layoutToolbar();
  const QSize newButton = toolbarButton(ToolbarCommand::New).size();
  showStoredInsertionMode();
  // The insertion-mode handler gives the new button its picture; when that
  // changes the button's size, the row behind it closes up to it again.
  if (toolbarButton(ToolbarCommand::New).size() != newButton) layoutToolbar();
}

void MainToolbar::showStartPictures(const QString& skin) {
  // The new button's picture comes with the insertion mode at every layout.
  for (const ToolbarEntry& entry : ToolbarDispatcher::entries())
    if (entry.pictures.atStart)
      window_.startup().showStartupPicture(toolbarButton(entry.command),
                                           SkinButton(QLatin1String(entry.pictures.atStart), skin));
  dispatcher_->updateToolTips();
}

void MainToolbar::showStoredInsertionMode() {
  const bool locked = window_.openBill().locked;
  window_.popupMenus().applyInsertionMode(locked, StoredInsertionMode(locked));
}

OpenBill& MainToolbar::openBill() { return window_.openBill(); }

bool MainToolbar::checkPermission(ProtectedAction action) { return window_.permissionGate().checkPermission(action); }

Administration& MainToolbar::administration() { return window_.administration(); }

billtypes::WizardServices& MainToolbar::wizardServices() { return window_.wizardServices(); }

DesignerController& MainToolbar::designer() { return window_.designer(); }

LayoutTools& MainToolbar::layoutTools() { return window_.layoutTools(); }

PopupMenus& MainToolbar::popupMenus() { return window_.popupMenus(); }

HelpDialog& MainToolbar::helpDialog() { return window_.helpDialog(); }

RecordCommands* MainToolbar::recordCommands() { return window_.recordCommands(); }

PrintCommands* MainToolbar::printCommands() { return window_.printCommands(); }

bool MainToolbar::newRecordPending() const {
  const RecordCommands* records = window_.recordCommands();
  return records && records->newRecordPending();
}

int MainToolbar::blockCount() const { return window_.blockCount(); }

void MainToolbar::focusBlock(int index) { window_.focusBlock(index); }

void MainToolbar::placeCanvasFrame(bool withRecordPanel) { window_.placeCanvasFrame(withRecordPanel); }

AttributePanel& MainToolbar::attributePanel() { return window_.attributePanel(); }

bool MainToolbar::attributePanelShown() const { return window_.attributePanelShown(); }

QTreeWidget& MainToolbar::billTypeTree() { return window_.billTypes().tree(); }

QWidget& MainToolbar::billCanvas() { return window_.billCanvas(); }

QWidget& MainToolbar::windowWidget() { return window_.widget(); }

QWidget* MainToolbar::blockView(int index) const { return window_.blockView(index); }

void MainToolbar::showStartupPicture(PictureBox& box, const QString& path) {
  window_.startup().showStartupPicture(box, path);
}

QString MainToolbar::skinLabelToolTip() const { return window_.titleBar().skinLabelToolTip(); }

}  // namespace mh
