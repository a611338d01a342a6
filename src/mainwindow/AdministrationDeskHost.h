#pragma once
// What administration's dialogs ask of the window they are shown over: the
// window's WindowAdministration implements it.
class QWidget;

namespace mh {

namespace admin {
struct TitleBranding;
}  // namespace admin
namespace billtypes {
struct WizardServices;
}  // namespace billtypes

class AdministrationDeskHost {
 public:
  virtual ~AdministrationDeskHost() = default;

  // The window the dialogs are shown over.
  virtual QWidget& windowWidget() = 0;
  // The organisation's names and logo in the title area.
  virtual void showBranding(const admin::TitleBranding& branding) = 0;
  // After a restore: the record grid lists the restored file.
  virtual void reloadAfterRestore() = 0;
  // What the template packages are handed.
  virtual billtypes::WizardServices& wizardServices() = 0;
};

}  // namespace mh
