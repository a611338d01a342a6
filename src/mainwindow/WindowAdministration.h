#pragma once
// Administration as the window holds it: the real one (or one a test put in
// place), the permission gate in front of the protected actions whichever
// administration is in place, and the window as administration's dialogs see
// it.
#include <memory>

#include "Administration.h"
#include "AdministrationDeskHost.h"
#include "common/PermissionGate.h"

namespace mh {

class WindowAdministrationHost;
namespace admin {
struct LoggedInOperator;
}  // namespace admin

class WindowAdministration : public PermissionGate, private AdministrationDeskHost {
 public:
  explicit WindowAdministration(WindowAdministrationHost& window);
  ~WindowAdministration() override;
  WindowAdministration(const WindowAdministration&) = delete;
  WindowAdministration& operator=(const WindowAdministration&) = delete;

  Administration& current() { return *admin_; }
  void replace(std::unique_ptr<Administration> admin) { admin_ = std::move(admin); }
  // The operator the program's start let in before the window was built: the
  // real administration, knowing him, takes over.
  void letIn(const admin::LoggedInOperator& loggedIn);

  // PermissionGate: true when the action may run.
  bool checkPermission(ProtectedAction action) override { return admin_->checkPermission(action); }

 private:
  // AdministrationDeskHost
  QWidget& windowWidget() override;
  void showBranding(const admin::TitleBranding& branding) override;
  void reloadAfterRestore() override;
  billtypes::WizardServices& wizardServices() override;

  WindowAdministrationHost& window_;
  std::unique_ptr<Administration> admin_;
};

}  // namespace mh
