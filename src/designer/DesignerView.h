#pragma once
// The widgets of the main window the designer works on: the canvas and its
// frame, the block list it keeps (blockViews) and the small bars over the
// canvas. The main window hands them over once, with itself as the
// DesignerViewHost for everything else.
#include <QString>
#include <QVector>

class QWidget;

namespace mh {

class PictureBox;

struct DesignerView {
  QWidget* window = nullptr;          // parent of the designer's dialogs
  PictureBox* frame = nullptr;        // the canvas frame
  PictureBox* canvas = nullptr;       // the bill canvas
  QVector<QWidget*>* blocks = nullptr;  // 0 = hidden template, 1..n the block views
  QWidget* alignBar = nullptr;
  QWidget* nudgeBar = nullptr;
  QWidget* undoButton = nullptr;
  QString webAddress;                 // shown in status panel 6 when there is no block 1
};

}  // namespace mh
