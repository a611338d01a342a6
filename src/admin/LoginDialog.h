#pragma once
// The login dialog: an operator list, a password box and the reason for the
// request. A thin view over LoginController, which holds the outcome.
#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mh::admin {

class LoginController;

class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  // The controller must be prepared and outlive the dialog.
  explicit LoginDialog(LoginController& controller, QWidget* parent = nullptr);

  QComboBox* operatorCombo = nullptr;
  QLineEdit* passwordEdit = nullptr;
  QLabel* reasonLabel = nullptr;
  QLabel* bannerPicture = nullptr;
  // Shown only while a privileged operator replaces the initial password.
  QLabel* newPasswordLabel = nullptr;
  QLineEdit* newPasswordEdit = nullptr;
  QLabel* confirmPasswordLabel = nullptr;
  QLineEdit* confirmPasswordEdit = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 public slots:
  void confirm();
  void chooseOperator(int index);
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showNewPasswordBoxes(bool visible);
  // Puts every control at its place in the fixed window.
  void placeControls();
  void focusPassword(QLineEdit* box);

  LoginController& controller_;
  // The labels of the operator list, the password box and the two new-password boxes.
  std::array<QLabel*, 4> labels_{};
  QFrame* buttonLine_ = nullptr;
};

}  // namespace mh::admin
