/*
 * Declares a frameless-capable QDialog subclass that owns an OperatorController by value, built
 * from the logged-in operator, and exposes its widgets as public pointers that all start null. The
 * slots save and deleteOperator are the dialog's actions, and eventFilter and paintEvent are
 * overridden. ShowOperatorDialog shows the dialog modally.
 */
#pragma once
// The operator dialog "人员设定": a thin view over OperatorController.
#include <QDialog>

#include "OperatorController.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace mh::admin {

class OperatorDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent = nullptr);

  // Returns the owned controller by reference, so callers act on the same state the dialog shows
  // rather than on a copy.
  OperatorController& controller() { return controller_; }
  // Starts false; only the dialog's own code changes it.
  bool loaded() const { return loaded_; }

  QTableWidget* operatorGrid = nullptr;
  QLineEdit* nameEdit = nullptr;
  QToolButton* deleteButton = nullptr;
  QComboBox* sexCombo = nullptr;
  QLineEdit* passwordEdit = nullptr;
  QCheckBox* changePasswordCheckBox = nullptr;
  QLabel* newPasswordLabel = nullptr;
  QLineEdit* newPasswordEdit = nullptr;
  QLabel* confirmPasswordLabel = nullptr;
  QLineEdit* confirmPasswordEdit = nullptr;
  QLabel* passwordTipLabel = nullptr;
  QRadioButton* privilegedRadio = nullptr;
  QRadioButton* ordinaryRadio = nullptr;
  QLineEdit* phoneEdit = nullptr;
  QLabel* signaturePicture = nullptr;
  QToolButton* chooseSignatureButton = nullptr;
  QToolButton* clearSignatureButton = nullptr;
  QPlainTextEdit* memoEdit = nullptr;
  QCheckBox* waiveLoginCheckBox = nullptr;
  QPushButton* okButton = nullptr;  // 确定
  QPushButton* cancelButton = nullptr;  // 放弃

 public slots:
  void save();
  void deleteOperator();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void readEditor();
  void showEditor();
  void showGrid();
  void showSignature();
  void showPasswordBoxes();
  void focusBoxAtFault();

  // Held by value: it lives and dies with the dialog, so nothing else needs to free it.
  OperatorController controller_;
  bool loaded_ = false;
};

// Shows the operator dialog modally.
void ShowOperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent = nullptr);

}  // namespace mh::admin
