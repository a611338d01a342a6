#pragma once
// How a prepared LoginController is put before the operator. The program
// shows the modal dialog LoginDialog; tests install a presenter that drives the
// controller directly, so no test waits on a window.
#include <functional>

namespace mh::admin {

class LoginController;

using LoginPresenter = std::function<void(LoginController&)>;

// Shows the controller's dialog modally and returns when it is closed.
void PresentLogin(LoginController& controller);

// Replaces the presenter; an empty function restores the dialog.
void SetLoginPresenter(LoginPresenter presenter);

}  // namespace mh::admin
