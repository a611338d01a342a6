#pragma once
// What the main toolbar's command handlers (ToolbarDispatcher) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class Administration;
class AttributePanel;
class DesignerController;
class HelpDialog;
class LayoutTools;
class OpenBill;
class PopupMenus;
class PrintCommands;
class RecordCommands;
class ToolbarCommands;
namespace billtypes {
struct WizardServices;
}  // namespace billtypes

class ToolbarDispatcherHost {
 public:
  virtual ~ToolbarDispatcherHost() = default;

  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // Administration in place.
  virtual Administration& administration() = 0;
  // Record entry; null before the program's start handed it in.
  virtual RecordCommands* recordCommands() = 0;
  // Printing; null before the program's start handed it in.
  virtual PrintCommands* printCommands() = 0;
  // What the bill-type wizard and the template packages are handed.
  virtual billtypes::WizardServices& wizardServices() = 0;
  // The popup menus of the window.
  virtual PopupMenus& popupMenus() = 0;
  // The help dialog.
  virtual HelpDialog& helpDialog() = 0;
  // The template designer working on the canvas.
  virtual DesignerController& designer() = 0;
  // The designer's layout tools (grips, bars, undo, strips).
  virtual LayoutTools& layoutTools() = 0;
  // Places the canvas frame, with the record panel below it or without.
  virtual void placeCanvasFrame(bool withRecordPanel) = 0;
  // The attribute panel, built on first use.
  virtual AttributePanel& attributePanel() = 0;
  // The attribute panel is built and shown.
  virtual bool attributePanelShown() const = 0;
  // Shows the attribute panel under the category tree, the tree making room
  // for it, or hides it, the tree taking the room back.
  virtual void showAttributePanel(bool shown) = 0;
  // The bill canvas the blocks stand on.
  virtual QWidget& billCanvas() = 0;
  // Gives the focus to block index (1..n) and selects its text.
  virtual void focusBlock(int index) = 0;
  // Number of text blocks on the canvas.
  virtual int blockCount() const = 0;

 protected:
  ToolbarDispatcherHost() = default;
  ToolbarDispatcherHost(const ToolbarDispatcherHost&) = default;
  ToolbarDispatcherHost& operator=(const ToolbarDispatcherHost&) = default;
};

}  // namespace mh
