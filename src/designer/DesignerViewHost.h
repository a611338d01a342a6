#pragma once
// What the designer asks of the window it works on, beyond its widgets
// (DesignerView): the window implements it. The designer never reaches for
// anything else of the window.
#include <QString>
#include <QStringList>
#include <QVector>

#include "common/StatusPanel.h"

namespace mh {

class AttributePanel;
class FormulaSourceController;

class DesignerViewHost {
 public:
  virtual ~DesignerViewHost() = default;

  // Builds the attribute panel on the window, hidden. The designer calls it
  // once, when it first needs the panel: a window that is only used to
  // enter records never builds it.
  virtual AttributePanel* buildAttributePanel() = 0;
  // Writes text into a panel of the status bar.
  virtual void setPanelText(StatusPanel panel, const QString& text) = 0;
  virtual void showGrips(bool visible) = 0;
  // Block view n received the keyboard focus: the window hands it to the
  // designer's focus handling (DesignerController::blockGotFocus), as it
  // hands every other event of its widgets to whoever handles it.
  virtual void blockViewFocused(int n) = 0;
  // The focus came back to block view n when a box or menu over the window
  // closed (DesignerController::blockFocusReturned).
  virtual void blockViewFocusReturned(int n) = 0;
  // A block got the focus in the locked (true) or unlocked state; a bill
  // type was opened. The layout tools follow both.
  virtual void blockFocused(bool locked) = 0;
  virtual void billOpened() = 0;
  // The photo boxes were made again after a block became a photo block or
  // stopped being one: what keeps their pictures follows the new boxes.
  virtual void photoBoxesChanged() = 0;
  // The save option "保存时禁止为自动字块指定/修改源" is ticked.
  virtual bool saveWithoutSourceChoice() const = 0;
  // Record entry holds a record not saved yet: opening another bill type
  // asks first, as for unsaved blocks.
  virtual bool recordUnsaved() const = 0;
  // The signature check of signature blocks: the operator chooses his name
  // and proves his password (reason is the prompt); false = cancelled.
  virtual bool verifyOperator(const QString& reason, QString& operatorName) = 0;
  // Puts the formula-source dialog over source before the user and returns
  // when it is closed (source then tells what was decided).
  virtual void askFormulaSource(FormulaSourceController& source) = 0;
  // The overview of every block's auto mode; rows of number, mnemonic,
  // code and explanation.
  virtual void showAutoModeOverview(const QVector<QStringList>& rows) = 0;
};

}  // namespace mh
