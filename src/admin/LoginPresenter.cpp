// How a prepared LoginController is put before the operator.
#include "LoginPresenter.h"

#include <QApplication>

#include "LoginDialog.h"
#include "LoginController.h"
#include "platform/DialogPlacement.h"
#include "platform/Dialogs.h"

namespace mh::admin {
namespace {

LoginPresenter& installed() {
  static LoginPresenter presenter;
  return presenter;
}

}  // namespace

void PresentLogin(LoginController& controller) {
  if (installed()) {
    installed()(controller);
    return;
  }
  LoginDialog dialog(controller, DialogOwner());
  dialog.exec();
  // Closed some other way than its buttons: that is a cancel.
  if (!controller.finished()) controller.cancel();
}

void SetLoginPresenter(LoginPresenter presenter) { installed() = std::move(presenter); }

}  // namespace mh::admin
