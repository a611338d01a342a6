#pragma once
// What the designer needs of the main window: the canvas and its frame, the
// attribute panel, the block list it keeps (blockViews), the small bars over the
// canvas and the status bar. The main window hands this over once; the
// designer never reaches for anything else of it.
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace mh {

class PictureBox;
class AttributePanel;

struct DesignerView {
  QWidget* window = nullptr;          // parent of the designer's dialogs
  PictureBox* frame = nullptr;        // canvasFrame
  PictureBox* canvas = nullptr;       // billCanvas
  // Builds the attribute panel (PicAttr) on the window, hidden. The designer
  // calls it once, when it first needs the panel: a window that is only
  // used to enter records never builds it.
  std::function<AttributePanel*()> buildPanel;
  QVector<QWidget*>* blocks = nullptr;  // blockViews: 0 = hidden template, 1..n the block views
  QWidget* alignBar = nullptr;        // PicDQ
  QWidget* nudgeBar = nullptr;        // PicMove
  QWidget* undoButton = nullptr;      // PicRecov
  QString webAddress;                 // shown in status panel 6 when there is no block 1

  std::function<void(int panel, const QString& text)> setPanelText;
  std::function<void(bool visible)> showGrips;
  // A block got the focus in the locked (true) or unlocked state; a bill
  // type was opened. The layout tools follow both.
  std::function<void(bool locked)> blockFocused;
  std::function<void()> billOpened;
  // The save option "保存时禁止为自动字块指定/修改源" is ticked.
  std::function<bool()> saveWithoutSourceChoice;
  // Record entry holds a record not saved yet: opening another bill type
  // asks first, as for unsaved blocks.
  std::function<bool()> recordUnsaved;
};

}  // namespace mh
