// Administration held by the window, and the window as its dialogs see it.
#include "WindowAdministration.h"

#include "AdministrationDesk.h"
#include "WindowAdministrationHost.h"

namespace mh {

// The desk is built without an operator. The cast hands it this object's private
// AdministrationDeskHost side, through which the desk reaches the window.
WindowAdministration::WindowAdministration(WindowAdministrationHost& window)
    : window_(window), admin_(std::make_unique<AdministrationDesk>(static_cast<AdministrationDeskHost&>(*this))) {}

WindowAdministration::~WindowAdministration() = default;

void WindowAdministration::letIn(const admin::LoggedInOperator& loggedIn) {
  // Replaces whatever administration is in place, including one set by replace(), with a desk that
  // knows the operator. The previous one is destroyed by this assignment.
  admin_ = std::make_unique<AdministrationDesk>(static_cast<AdministrationDeskHost&>(*this), loggedIn);
}

// These overrides pass each request straight to the window's host.
QWidget& WindowAdministration::windowWidget() { return window_.widget(); }

void WindowAdministration::showBranding(const admin::TitleBranding& branding) {
  window_.showBranding(branding);
}

void WindowAdministration::reloadAfterRestore() { window_.reloadAfterRestore(); }

billtypes::WizardServices& WindowAdministration::wizardServices() { return window_.wizardServices(); }

}  // namespace mh
