#pragma once
// What the record panel (RecordPanel) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class DesignerController;
class OpenBill;
class PermissionGate;
class PopupMenus;
class RecordCommands;
class StartupPictures;
class ToolbarCommands;

class RecordPanelHost {
 public:
  // A helper object made a child of the window with this property set true
  // is deleted first when the window goes, while the controls still stand.
  static constexpr const char* kLeavesBeforeWindow = "mhLeavesBeforeWindow";

  virtual ~RecordPanelHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // The main toolbar's commands, run and enabled by name.
  virtual ToolbarCommands& commands() = 0;
  // The skin's pictures decoded ahead for the start.
  virtual StartupPictures& startupPictures() = 0;
  // The permission gate in front of the protected actions.
  virtual PermissionGate& permissionGate() = 0;
  // Record entry; null before the program's start handed it in.
  virtual RecordCommands* recordCommands() = 0;
  // Record entry, handed in once it is made on the window.
  virtual void setRecordCommands(RecordCommands* records) = 0;
  // The popup menus of the window.
  virtual PopupMenus& popupMenus() = 0;
  // The template designer working on the canvas.
  virtual DesignerController& designer() = 0;
  // Places the canvas frame, with the record panel below it or without.
  virtual void placeCanvasFrame(bool withRecordPanel) = 0;
  // The bill canvas the blocks stand on.
  virtual QWidget& billCanvas() = 0;
  // The hidden template block the designer copies its blocks from.
  virtual QWidget& templateBlock() = 0;
  // Gives the focus to block index (1..n) and selects its text.
  virtual void focusBlock(int index) = 0;
  // Number of text blocks on the canvas.
  virtual int blockCount() const = 0;
  // The view of block index (1..n); null outside.
  virtual QWidget* blockView(int index) const = 0;

 protected:
  RecordPanelHost() = default;
  RecordPanelHost(const RecordPanelHost&) = default;
  RecordPanelHost& operator=(const RecordPanelHost&) = default;
};

}  // namespace mh
