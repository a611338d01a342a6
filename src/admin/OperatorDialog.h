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

  OperatorController& controller() { return controller_; }
  bool loaded() const { return loaded_; }

  QTableWidget* FLX = nullptr;
  QLineEdit* TxtUSER = nullptr;
  QToolButton* PicDel = nullptr;
  QComboBox* ComboSEX = nullptr;
  QLineEdit* TxtPSD = nullptr;
  QCheckBox* Check2 = nullptr;
  QLabel* lblPSD1 = nullptr;
  QLineEdit* TxtPSD1 = nullptr;
  QLabel* lblPSD2 = nullptr;
  QLineEdit* TxtPSD2 = nullptr;
  QLabel* lblPSD_tip = nullptr;
  QRadioButton* OpA = nullptr;
  QRadioButton* OpB = nullptr;
  QLineEdit* TxtTel = nullptr;
  QLabel* PicQianM = nullptr;
  QToolButton* CmdStartPic = nullptr;
  QToolButton* PicClearBJ = nullptr;
  QPlainTextEdit* TxtMemo = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;  // 确定
  QPushButton* Command2 = nullptr;  // 放弃

 public slots:
  void Command1_Click();
  void PicDel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void readEditor();
  void showEditor();
  void showGrid();
  void showSignature();
  void showPasswordBoxes();

  OperatorController controller_;
  bool loaded_ = false;
};

// Shows the operator dialog modally.
void ShowOperatorDialog(const LoggedInOperator& loggedIn, QWidget* parent = nullptr);

}  // namespace mh::admin
