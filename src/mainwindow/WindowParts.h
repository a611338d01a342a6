#pragma once
// The main window as its parts see it: the parts it owns, the subsystems
// working on its controls, and the few services of the controls the parts
// share (the blocks, the canvas frame, the attribute panel, the status bar).
// The window implements it; its parts reach one another and the window
// through it, never through the window's header.
#include <QString>

#include "common/StatusPanel.h"

class QSize;
class QWidget;

namespace mh {

class Administration;
class AttributePanel;
class BillTypeTree;
class DesignerController;
class HelpDialog;
class LayoutTools;
class MainToolbar;
class OpenBill;
class PermissionGate;
class PopupMenus;
class PrintCommands;
class ProgramExit;
class RecordCommands;
class RecordPanel;
class TitleBar;
class TrayIcon;
class WindowStartup;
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

  // --- The parts ---
  virtual BillTypeTree& billTypes() = 0;
  virtual MainToolbar& toolbar() = 0;
  virtual RecordPanel& recordPanel() = 0;
  virtual TitleBar& titleBar() = 0;
  virtual ProgramExit& programExit() = 0;
  virtual WindowStartup& startup() = 0;

  // --- What the parts share ---
  virtual OpenBill& openBill() = 0;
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

  // --- The controls' services ---
  // Places the canvas frame, with the record panel below it or without.
  virtual void placeCanvasFrame(bool withRecordPanel) = 0;
  // The attribute panel, built on first use, and whether it is built and shown.
  virtual AttributePanel& attributePanel() = 0;
  virtual bool attributePanelShown() const = 0;
  // The panel's size on the window, built or not.
  virtual QSize attributePanelSize() const = 0;
  virtual QWidget& billCanvas() = 0;
  // Gives the focus to block index (1..n) and selects its text.
  virtual void focusBlock(int index) = 0;
  virtual int blockCount() const = 0;
  // The view of block index (1..n); null outside.
  virtual QWidget* blockView(int index) const = 0;
  virtual void setPanelText(StatusPanel panel, const QString& text) = 0;

 protected:
  WindowParts() = default;
  WindowParts(const WindowParts&) = default;
  WindowParts& operator=(const WindowParts&) = default;
};

}  // namespace mh
