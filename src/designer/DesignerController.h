#pragma once
// The template designer: opens a bill type onto the canvas, keeps the block
// views, the attribute panel and the status bar in step with the open bill's
// template, assigns auto modes, adds blocks and saves the template.
//
// The template (OpenBill::tpl) is the one source of truth: every editor
// writes millimetres into it once and the canvas places the views from it.
// Tools that change blocks (grips, alignment, nudging, undo, record entry)
// change the template and then call placeBlock / blockChanged.
//
// The template save is a collaborator of its own (TemplateSave); the
// controller keeps whether the blocks changed since it. Opening, the focus of
// a block, the attribute panel's editors and the auto modes stay one class:
// they all read and write the current block, the block the panel shows, the
// panel's filling (while the panel is filled its edits write nothing back)
// and the changed flag, and each step calls the others (a focus fills the
// panel, a panel edit moves the block and writes the status bar, an auto mode
// refills the panel). Split, each part would hand that state to the others
// through as many forwarders. The class is spread over files by job:
// DesignerController.cpp opens a bill type and adds blocks, the focus of a
// block is in DesignerControllerFocus.cpp, the attribute panel's editors in
// DesignerControllerPanel.cpp and the auto modes in
// DesignerControllerAutoModes.cpp.
#include <QObject>
#include <QString>
#include <memory>

#include "BlockCanvas.h"
#include "BlockInsertion.h"
#include "DesignerView.h"
#include "DesignerViewHost.h"

namespace mh {

class AttributePanel;
enum class PanelField;
class BlockView;
class FormulaSourceController;
struct OpenBill;

class DesignerController : public QObject {
  Q_OBJECT

 public:
  // host must outlive the controller.
  DesignerController(OpenBill& bill, const DesignerView& view, DesignerViewHost& host);
  ~DesignerController() override;

  // Opens bill type code: asks first when the open one has unsaved blocks or
  // an unsaved record, then loads its template, sizes and paints the canvas,
  // writes the status bar, builds the block views and fills the panel from
  // block 1. Returns false when the user kept the open one or the bill type
  // could not be read (told in a box); nothing changed then.
  bool openBillType(const QString& code);

  // After a restore: the open bill type's number counter as the main
  // database holds it now, shown in the status bar, so a new record takes
  // the number the restored files go on from. False when the main database
  // no longer has the open bill type; nothing changed then. Throws
  // dao::Error when the main database cannot be read.
  bool rereadNumberControl();
  // No bill type open any more (the main database lost it): the canvas
  // holds no block, the panel and the status bar show no bill type, and
  // nothing is left to save.
  void closeBillType();
  // A new text block at the end, placed near the canvas's top-left corner,
  // made current.
  void addBlock(BlockInsertion mode);

  // The template save: refusals, the source of derived blocks, then every
  // block in one transaction. True when saved.
  bool saveTemplate();

  // The focus handling of block n (runs when a block view gets the focus).
  void blockGotFocus(int n);
  // The focus came back to block n when a box or menu closed: the block
  // becomes current when it is not (the program made another one current
  // meanwhile); the current block keeps its selection and bars as they are.
  void blockFocusReturned(int n) {
    if (n != currentBlock_) blockGotFocus(n);
  }
  // Gives block n the keyboard focus; its focus handling runs in every case,
  // also when the block had the focus already or the window has no keyboard.
  void focusBlock(int n);
  // Choosing block n in the block chooser: makes it current and shows it.
  void chooseBlock(int n);
  // Choosing item index of the auto-mode list for the current block.
  void chooseAutoMode(int index);
  // The auto-mode overview of every block.
  void showAutoModeOverview();

  // --- For the layout tools and record entry. ---
  BlockCanvas& canvas() { return canvas_; }
  BlockView* blockView(int n) const { return canvas_.blockView(n); }
  int currentBlock() const { return currentBlock_; }
  // Makes block n current without showing it (0 = none).
  void setCurrentBlock(int n) { currentBlock_ = n; }
  // Block definitions changed since the last template save.
  bool blocksDirty() const { return blocksDirty_; }
  void setBlocksDirty(bool dirty) { blocksDirty_ = dirty; }
  void markDirty() { blocksDirty_ = true; }
  // The bill code whose blocks were last opened or saved unchanged.
  const QString& blocksSavedCode() const { return blocksSavedCode_; }
  // The blocks of bill code are as stored: saved code set, nothing dirty.
  void markBlocksSaved(const QString& code) {
    blocksSavedCode_ = code;
    blocksDirty_ = false;
  }
  // Places block n's view from the template (after its millimetres changed).
  void placeBlock(int n) { canvas_.placeBlock(n); }
  // After a tool changed block n in the template: places its view, shows it
  // in the panel when it is current, and marks the template changed.
  void blockChanged(int n);
  QVector<int> selectedBlocks() const { return canvas_.selectedBlocks(); }
  void redraw() { canvas_.redraw(); }
  // Paints the picture photo block n's box shows again, at the block's size.
  void repaintStoredPhoto(int n);
  // Shows block n in the attribute panel without writing anything back (in
  // the panel once it is built, when it is not yet).
  void fillPanel(int n);
  // The attribute panel, built (with its lists filled, its editors connected
  // and the open bill shown) on the first call. The locked window never
  // shows it, so it is first built when it is to be shown.
  AttributePanel& panel();
  // The panel when it is built, else null.
  AttributePanel* builtPanel() const { return panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectPanel();
  bool hasUnsavedWork() const;
  void resetStatusPanels();
  void writeBillPanels();
  // Every photo box shows its block's first stored picture, as a sample
  // until record entry shows a record's own.
  void loadStoredPhotos();
  void emptyDesigner();
  void recolour(int focused);
  void writeBlockPanels(int n);
  void fillBlockChooser();
  // A panel just built shows the open bill as one built with the window would.
  void showBillInPanel();
  // A current block the editors may change, and no filling under way.
  bool editable() const;
  void editField(PanelField field, const QString& text);

  OpenBill& bill_;
  DesignerView view_;
  DesignerViewHost& host_;
  AttributePanel* panel_ = nullptr;  // a child of the window, built by panel()
  BlockCanvas canvas_;
  int currentBlock_ = 0;       // number of the current text block, 0 = none
  int panelBlock_ = 0;         // the block the panel shows, 0 = none chosen
  bool blocksDirty_ = false;
  QString blocksSavedCode_;
  bool fillingPanel_ = false;  // the panel is being filled: its edits write nothing back
};

}  // namespace mh
