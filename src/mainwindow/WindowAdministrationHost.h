#pragma once
// What administration on the window (WindowAdministration) asks of the window it stands on, and no more:
// the window implements it where it composes its parts.
class QWidget;

namespace mh {

namespace billtypes {
struct WizardServices;
}  // namespace billtypes
namespace admin {
struct TitleBranding;
}  // namespace admin

class WindowAdministrationHost {
 public:
  virtual ~WindowAdministrationHost() = default;

  // The window itself: the parent of the controls and dialogs.
  virtual QWidget& widget() = 0;
  // What the bill-type wizard and the template packages are handed.
  virtual billtypes::WizardServices& wizardServices() = 0;
  // The title area shows the organisation's branding administration changed.
  virtual void showBranding(const admin::TitleBranding& branding) = 0;
  // After a restore: the tree and the record grid list what the restored files hold.
  virtual void reloadAfterRestore() = 0;

 protected:
  WindowAdministrationHost() = default;
  WindowAdministrationHost(const WindowAdministrationHost&) = default;
  WindowAdministrationHost& operator=(const WindowAdministrationHost&) = default;
};

}  // namespace mh
