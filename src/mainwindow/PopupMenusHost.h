#pragma once
// What the popup menus (PopupMenus) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

class OpenBill;
class RecordCommands;

class PopupMenusHost {
 public:
  virtual ~PopupMenusHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // Record entry; null before the program's start handed it in.
  virtual RecordCommands* recordCommands() = 0;
  // Number of text blocks on the canvas.
  virtual int blockCount() const = 0;
  // The view of block index (1..n); null outside.
  virtual QWidget* blockView(int index) const = 0;

 protected:
  PopupMenusHost() = default;
  PopupMenusHost(const PopupMenusHost&) = default;
  PopupMenusHost& operator=(const PopupMenusHost&) = default;
};

}  // namespace mh
