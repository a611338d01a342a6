#pragma once
// The main toolbar on the title picture: its buttons, where they stand, the
// pictures and tooltips they show, and the commands they run. Clicking a
// button, the designer's canvas, the record toolbar and the title area all
// come here to run a command; the dispatcher carries it out. The toolbar's
// commands and the popup menus they open see the window through it.
#include <QString>
#include <array>
#include <memory>

#include "PopupMenusHost.h"
#include "ToolbarEntry.h"
#include "ToolbarHost.h"

namespace mh {

class WindowParts;
class ToolbarDispatcher;

class MainToolbar : private ToolbarHost, private PopupMenusHost {
 public:
  // In the order of ToolbarDispatcher::entries().
  using Buttons = std::array<PictureBox*, kToolbarButtonCount>;

  // buttons stand on titlePicture; the window made them and owns them.
  MainToolbar(WindowParts& window, const Buttons& buttons, PictureBox& titlePicture);
  ~MainToolbar() override;
  MainToolbar(const MainToolbar&) = delete;
  MainToolbar& operator=(const MainToolbar&) = delete;

  // Runs a command of the main toolbar, as its button does.
  void run(ToolbarCommand command);
  ToolbarDispatcher& dispatcher() { return *dispatcher_; }
  PictureBox& toolbarButton(ToolbarCommand command) override;

  // Places the buttons: the first two keep their places, the others follow.
  void layoutToolbar() override;
  // The layout pass's part: the buttons placed, the new button given the
  // stored insertion mode's picture, and the row closed up to it again
  // when that changed its size.
  void layOut();
  // The skin's start pictures on the buttons, and the tooltips of the
  // lock state.
  void showStartPictures(const QString& skin);

  // What the popup menus ask of the window.
  PopupMenusHost& popupMenusHost() { return *this; }

 private:
  // ToolbarHost and PopupMenusHost: the window's parts, as the commands and
  // the menus reach them.
  OpenBill& openBill() override;
  bool checkPermission(ProtectedAction action) override;
  Administration& administration() override;
  billtypes::WizardServices& wizardServices() override;
  DesignerController& designer() override;
  LayoutTools& layoutTools() override;
  PopupMenus& popupMenus() override;
  HelpDialog& helpDialog() override;
  RecordCommands* recordCommands() override;
  PrintCommands* printCommands() override;
  bool newRecordPending() const override;
  int blockCount() const override;
  void focusBlock(int index) override;
  void placeCanvasFrame(bool withRecordPanel) override;
  AttributePanel& attributePanel() override;
  bool attributePanelShown() const override;
  QTreeWidget& billTypeTree() override;
  QWidget& billCanvas() override;
  QWidget& windowWidget() override;
  QWidget* blockView(int index) const override;
  void showStartupPicture(PictureBox& box, const QString& path) override;
  QString skinLabelToolTip() const override;

  // The new button shows the picture of the stored insertion mode.
  void showStoredInsertionMode();

  WindowParts& window_;
  Buttons buttons_;
  PictureBox& titlePicture_;
  std::unique_ptr<ToolbarDispatcher> dispatcher_;
};

}  // namespace mh
