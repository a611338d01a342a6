#pragma once
// The title area's side of the window: the organisation's names and logo it
// shows, the window labels in its corner, and what the title area and the
// welcome page ask of the window when they are clicked.
#include <QString>
#include <memory>

#include "TitleArea.h"
#include "TitleAreaHost.h"

namespace mh {

class WindowParts;
namespace admin {
struct TitleBranding;
}  // namespace admin

class TitleBar : private TitleAreaHost {
 public:
  // widgets are the window's controls the title area works on; the window
  // labels stand on rightPicture.
  TitleBar(WindowParts& window, const TitleArea::Widgets& widgets, PictureBox& rightPicture);
  ~TitleBar() override;
  TitleBar(const TitleBar&) = delete;
  TitleBar& operator=(const TitleBar&) = delete;

  TitleArea& area() { return *area_; }
  // The organisation's names and logo as the settings choose them: its own
  // when the logo is switched on, else the product's.
  void fillTitleTexts();
  // The organisation's names and logo administration has just changed.
  void showBranding(const admin::TitleBranding& branding);
  // The skin label's tooltip, the title of the skin menu's help.
  QString skinLabelToolTip() const;
  // The window labels sit in the top-right corner of the title picture.
  void placeWindowLabels();

 private:
  // TitleAreaHost
  QWidget& windowWidget() override;
  void runExitSequence() override;
  void runToolbarCommand(ToolbarCommand command) override;
  bool checkPermission(ProtectedAction action) override;
  Administration& administration() override;
  PopupMenus& popupMenus() override;
  ToolbarDispatcher& dispatcher() override;
  TrayIcon& tray() override;

  WindowParts& window_;
  TitleArea::Widgets widgets_;
  PictureBox& rightPicture_;
  std::unique_ptr<TitleArea> area_;
};

}  // namespace mh
