#pragma once
// What the designer asks of the window it works on, beyond its widgets
// (DesignerView): the window implements it. The designer never reaches for
// anything else of the window.
#include <QString>

namespace mh {

class AttributePanel;

class DesignerViewHost {
 public:
  virtual ~DesignerViewHost() = default;

  // Builds the attribute panel on the window, hidden. The designer calls it
  // once, when it first needs the panel: a window that is only used to
  // enter records never builds it.
  virtual AttributePanel* buildAttributePanel() = 0;
  // Writes text into panel (1..6) of the status bar.
  virtual void setPanelText(int panel, const QString& text) = 0;
  virtual void showGrips(bool visible) = 0;
  // A block got the focus in the locked (true) or unlocked state; a bill
  // type was opened. The layout tools follow both.
  virtual void blockFocused(bool locked) = 0;
  virtual void billOpened() = 0;
  // The save option "保存时禁止为自动字块指定/修改源" is ticked.
  virtual bool saveWithoutSourceChoice() const = 0;
  // Record entry holds a record not saved yet: opening another bill type
  // asks first, as for unsaved blocks.
  virtual bool recordUnsaved() const = 0;
};

}  // namespace mh
