#pragma once
// What start-up (WindowStartup) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
#include "common/StatusPanel.h"
#include <QString>

class QWidget;

namespace mh {

class Administration;
class DesignerController;
class HelpDialog;
class OpenBill;
class PopupMenus;
class TrayIcon;

class WindowStartupHost {
 public:
  virtual ~WindowStartupHost() = default;

  // The open bill type.
  virtual OpenBill& openBill() = 0;
  // Administration in place.
  virtual Administration& administration() = 0;
  // The popup menus of the window.
  virtual PopupMenus& popupMenus() = 0;
  // The help dialog.
  virtual HelpDialog& helpDialog() = 0;
  // The tray icon.
  virtual TrayIcon& tray() = 0;
  // The template designer working on the canvas.
  virtual DesignerController& designer() = 0;
  // The attribute panel is built and shown.
  virtual bool attributePanelShown() const = 0;
  // The hidden template block the designer copies its blocks from.
  virtual QWidget& templateBlock() = 0;
  // A panel of the status bar shows text.
  virtual void setPanelText(StatusPanel panel, const QString& text) = 0;
  // Each part shows its start: the skin's pictures, the title texts, the
  // welcome page, the toolbar's start pictures, the tree last. Throws
  // dao::Error when the main database cannot be read for the tree.
  virtual void fillPartsForStart() = 0;
  // The title area shows the operator the login let in.
  virtual void showOperator(const QString& caption) = 0;

 protected:
  WindowStartupHost() = default;
  WindowStartupHost(const WindowStartupHost&) = default;
  WindowStartupHost& operator=(const WindowStartupHost&) = default;
};

}  // namespace mh
