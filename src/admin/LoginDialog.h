#pragma once
// The login dialog: an operator list, a password box and the reason for the
// request. A thin view over LoginController, which holds the outcome.
#include <QDialog>

class QComboBox;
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

  QComboBox* Combo1 = nullptr;
  QLineEdit* TxtPSD = nullptr;
  QLabel* lblLoginTip = nullptr;
  QLabel* PicLogin = nullptr;
  // Shown only while a privileged operator replaces the initial password.
  QLabel* lblPSD1 = nullptr;
  QLineEdit* TxtPSD1 = nullptr;
  QLabel* lblPSD2 = nullptr;
  QLineEdit* TxtPSD2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Combo1_Click(int index);
  void reject() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showNewPasswordBoxes(bool visible);
  void focusPassword(QLineEdit* box);

  LoginController& controller_;
};

}  // namespace mh::admin
