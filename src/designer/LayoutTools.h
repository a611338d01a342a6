#pragma once
// The designer's mouse and bar tools on the main window's canvas, made and
// owned here, each a class of its own:
//  - BarPlacement: where the alignment bar, the nudge bar and the undo
//    button stand at the canvas frame's top right, and the bars' slide-in;
//  - LayoutUndo: the one-level undo and its button;
//  - GripDragTool: the drag of a grip of the current block;
//  - AlignNudgeBars: the bars' buttons, the alignment (with its reference
//    block) and the nudge;
//  - CanvasMouse: panning, rubber-band selection, drawing a block, double
//    click, right click;
//  - SpecialCharPicker: the special-character strip of record entry;
//  - ColourPicker: the colour strip of the attribute panel.
// Each watches its own controls. The tools only turn pixels into millimetres
// and call the layout functions (GripDrag, AlignTools, Nudge, ...) on the
// template's rectangles; the designer then places its views from the
// template. What happens to the designer as a whole (a bill opened, a block
// focused, the bill locked) is handed to the tools here.
#include "AlignNudgeBars.h"
#include "BarPlacement.h"
#include "CanvasMouse.h"
#include "ColourPicker.h"
#include "GripDragTool.h"
#include "LayoutToolsHost.h"
#include "LayoutUndo.h"
#include "SpecialCharPicker.h"

namespace mh {

class CanvasControls;
class DesignerCanvas;

class LayoutTools {
 public:
  // designer, controls and host must outlive the tools; controls are the
  // canvas area's, shown on controls.window().
  LayoutTools(DesignerCanvas& designer, CanvasControls& controls, LayoutToolsHost& host);
  LayoutTools(const LayoutTools&) = delete;
  LayoutTools& operator=(const LayoutTools&) = delete;

  // --- Called by the designer. ---
  // A bill type was opened: the undo snapshot and its offer are forgotten.
  void billOpened();
  // The focus handling of a block: in the unlocked state the nudge bar
  // slides in and the special-character strip goes, in the locked state the
  // strip shows and the layout tools go.
  void blockFocused(bool locked);
  // The bill was locked: every layout tool goes away (grips, bars, undo)
  // and a drag under way ends; none acts again until it is unlocked.
  void lockedLayout();

  // --- The tools themselves (also driven by tests). ---
  BarPlacement& placement() { return placement_; }
  LayoutUndo& undo() { return undo_; }
  AlignNudgeBars& bars() { return bars_; }
  SpecialCharPicker& specialChars() { return specialChars_; }
  ColourPicker& colours() { return colours_; }

 private:
  DesignerCanvas& designer_;
  CanvasControls& w_;
  LayoutToolsHost& host_;
  // In the order each needs the ones before it.
  BarPlacement placement_;
  LayoutUndo undo_;
  GripDragTool grips_;
  AlignNudgeBars bars_;
  SpecialCharPicker specialChars_;
  ColourPicker colours_;
  CanvasMouse mouse_;
};

}  // namespace mh
