#pragma once
// The dialog 设定查询条件: three pages behind tab labels (the condition
// rows, clearing, the saved conditions), a view over ConditionController.
// It hides itself; the caller reads controller().inForce() afterwards.
#include <QDialog>

#include "ConditionController.h"
#include "records/SavedConditionStore.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace mh {

class NamePrompt;

class FrmTJ : public QDialog {
  Q_OBJECT

 public:
  FrmTJ(ConditionController& controller, SavedConditionStore store, NamePrompt& prompt, QWidget* parent = nullptr);

  ConditionController& controller() { return controller_; }

  // Controls, named as users and tests know them.
  QLabel* lblA = nullptr;  // 设定条件
  QLabel* lblC = nullptr;  // 快速指定
  QLabel* lblB = nullptr;  // 清空条件
  QStackedWidget* pages = nullptr;
  QComboBox* fieldList[3] = {};     // Combo1, Combo3, Combo5
  QComboBox* operatorList[3] = {};  // Combo2, Combo4, Combo6
  QLineEdit* valueBox[3] = {};      // Text1..Text3
  QLabel* hintLabel[3] = {};        // lblTip1..lblTip3
  QCheckBox* Check1 = nullptr;      // 条件 2：
  QCheckBox* Check2 = nullptr;      // 条件 3：
  QFrame* PicA = nullptr;
  QFrame* PicB = nullptr;
  QRadioButton* andOption[2] = {};  // Op1, Op3
  QRadioButton* orOption[2] = {};   // Op2, Op4
  QLabel* lblTJ = nullptr;
  QListWidget* List1 = nullptr;
  QLabel* lblKS = nullptr;
  QPushButton* Command4 = nullptr;  // 删除已选条件
  QPushButton* Command3 = nullptr;  // 保存以备后用
  QPushButton* Command1 = nullptr;  // 确定
  QPushButton* Command2 = nullptr;  // 放弃

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void showPage(int page);
  // Puts the controller's rows into the controls; the handlers change nothing meanwhile.
  void showRows();
  void warn(const ConditionWarning& w);
  void confirm();
  void clearPage();
  void pickSaved();
  void deleteSaved();
  void saveCurrent();
  void fillSavedList();

  ConditionController& controller_;
  SavedConditionStore store_;
  NamePrompt& prompt_;
  bool showing_ = false;
};

}  // namespace mh
