#pragma once
// The main window as its parts see it: the helpers they share (the
// commands, the start-up pictures, the menus, administration, record entry,
// printing, the designer), the services of the canvas area, and what one
// part asks of another, which the window hands on to the part that owns it.
// The window implements it; no part includes another part's header or the
// window's: each reaches the others through this interface alone.
#include <QString>

#include "common/StatusPanel.h"

class QSize;
class QWidget;

namespace mh {

class Administration;
class AttributePanel;
class DesignerController;
class HelpDialog;
class LayoutTools;
class OpenBill;
class PermissionGate;
class PopupMenus;
class PrintCommands;
class RecordCommands;
class StartupPictures;
class ToolbarCommands;
class TrayIcon;
namespace admin {
struct TitleBranding;
}  // namespace admin
namespace billtypes {
struct WizardServices;
}  // namespace billtypes

class WindowParts {
 public:
  // A helper object made a child of the window with this property set true
  // is deleted first when the window goes, while the controls still stand.
  static constexpr const char* kLeavesBeforeWindow = "mhLeavesBeforeWindow";

  virtual ~WindowParts() = default;

  // The window itself: the parent of the dialogs, what the title area drags.
  virtual QWidget& widget() = 0;

  // --- What the parts share ---
  virtual OpenBill& openBill() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // The skin's pictures decoded ahead for the start.
  virtual StartupPictures& startupPictures() = 0;
  // Administration in place, and the permission gate asking it.
  virtual Administration& administration() = 0;
  virtual PermissionGate& permissionGate() = 0;
  // Record entry and printing; null before the program's start handed them in.
  virtual RecordCommands* recordCommands() = 0;
  virtual void setRecordCommands(RecordCommands* records) = 0;
  virtual PrintCommands* printCommands() = 0;
  virtual billtypes::WizardServices& wizardServices() = 0;
  virtual PopupMenus& popupMenus() = 0;
  virtual HelpDialog& helpDialog() = 0;
  virtual TrayIcon& tray() = 0;
  virtual DesignerController& designer() = 0;
  virtual LayoutTools& layoutTools() = 0;

  // --- The canvas area's services ---
  // Places the canvas frame, with the record panel below it or without.
  virtual void placeCanvasFrame(bool withRecordPanel) = 0;
  // The attribute panel, built on first use, and whether it is built and shown.
  virtual AttributePanel& attributePanel() = 0;
  virtual bool attributePanelShown() const = 0;
  // The panel's size on the window, built or not.
  virtual QSize attributePanelSize() const = 0;
  // Shows the attribute panel under the category tree, the tree making room
  // for it, or hides it, the tree taking the room back.
  virtual void showAttributePanel(bool shown) = 0;
  virtual QWidget& billCanvas() = 0;
  // The hidden template block the designer copies its blocks from.
  virtual QWidget& templateBlock() = 0;
  // Gives the focus to block index (1..n) and selects its text.
  virtual void focusBlock(int index) = 0;
  virtual int blockCount() const = 0;
  // The view of block index (1..n); null outside.
  virtual QWidget* blockView(int index) const = 0;
  virtual void setPanelText(StatusPanel panel, const QString& text) = 0;

  // --- What one part asks of another ---
  // Each part shows its start: the skin's pictures, the title texts, the
  // welcome page, the toolbar's start pictures, the tree last. Throws
  // dao::Error when the main database cannot be read for the tree.
  virtual void fillPartsForStart() = 0;
  // The title area: the operator the login let in, the organisation's
  // branding administration changed, and the exit sequence of its quit label.
  virtual void showOperator(const QString& caption) = 0;
  virtual void showBranding(const admin::TitleBranding& branding) = 0;
  virtual void runExitSequence() = 0;
  // The canvas in the welcome page's place (a bill type was opened), or the
  // welcome page back in its place (the open one was closed).
  virtual void showBillCanvas(bool shown) = 0;
  // The record grid's newest record selected, when it lists one.
  virtual void selectNewestRecord() = 0;
  // After a restore: the record grid lists the restored file.
  virtual void reloadAfterRestore() = 0;

 protected:
  WindowParts() = default;
  WindowParts(const WindowParts&) = default;
  WindowParts& operator=(const WindowParts&) = default;
};

}  // namespace mh
