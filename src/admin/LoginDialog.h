#pragma once
// The login dialog: an operator list, a password box and the reason for the
// request. A thin view over LoginController, which holds the outcome.
#include <QDialog>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;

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
  void focusPassword(QLineEdit* box);

  LoginController& controller_;
  QGridLayout* fields_ = nullptr;
  QBoxLayout* rows_ = nullptr;
  QSpacerItem* bannerGap_ = nullptr;
};

}  // namespace mh::admin
