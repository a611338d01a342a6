#pragma once
// What the main toolbar's commands ask of the window they run on: the
// window's MainToolbar implements it.
#include "common/ProtectedAction.h"
#include "common/ToolbarCommand.h"

class QTreeWidget;
class QWidget;

namespace mh {

class Administration;
class AttributePanel;
class DesignerController;
class HelpDialog;
class LayoutTools;
class OpenBill;
class PictureBox;
class PopupMenus;
class PrintCommands;
class RecordCommands;
namespace billtypes {
struct WizardServices;
}  // namespace billtypes

class ToolbarHost {
 public:
  virtual ~ToolbarHost() = default;

  virtual OpenBill& openBill() = 0;
  // The permission gate: true when the action may run.
  virtual bool checkPermission(ProtectedAction action) = 0;
  virtual Administration& administration() = 0;
  virtual billtypes::WizardServices& wizardServices() = 0;
  virtual DesignerController& designer() = 0;
  virtual LayoutTools& layoutTools() = 0;
  virtual PopupMenus& popupMenus() = 0;
  virtual HelpDialog& helpDialog() = 0;
  // Record entry and printing; null before the program's start handed them in.
  virtual RecordCommands* recordCommands() = 0;
  virtual PrintCommands* printCommands() = 0;
  // A new record prepared and not saved yet.
  virtual bool newRecordPending() const = 0;
  virtual int blockCount() const = 0;
  // Gives the focus to block index (1..n) and selects its text.
  virtual void focusBlock(int index) = 0;
  // Places the canvas frame, with the record panel below it or without.
  virtual void placeCanvasFrame(bool withRecordPanel) = 0;
  virtual void layoutToolbar() = 0;
  // The button of command on the toolbar.
  virtual PictureBox& toolbarButton(ToolbarCommand command) = 0;
  // The attribute panel, built on first use, and whether it is built and shown.
  virtual AttributePanel& attributePanel() = 0;
  virtual bool attributePanelShown() const = 0;
  // The panel takes its room under the category tree.
  virtual QTreeWidget& billTypeTree() = 0;
  virtual QWidget& billCanvas() = 0;
};

}  // namespace mh
