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

class ConditionDialog : public QDialog {
  Q_OBJECT

 public:
  ConditionDialog(ConditionController& controller, SavedConditionStore store, NamePrompt& prompt, QWidget* parent = nullptr);

  ConditionController& controller() { return controller_; }

  // The tab labels over the three pages.
  QLabel* conditionsTab = nullptr;  // 设定条件
  QLabel* savedTab = nullptr;       // 快速指定
  QLabel* clearTab = nullptr;       // 清空条件
  QStackedWidget* pages = nullptr;
  // One per condition row.
  QComboBox* fieldCombos[3] = {};
  QComboBox* operatorCombos[3] = {};
  QLineEdit* valueEdits[3] = {};
  QLabel* hintLabels[3] = {};
  QCheckBox* secondConditionCheckBox = nullptr;  // 条件 2：
  QCheckBox* thirdConditionCheckBox = nullptr;   // 条件 3：
  QFrame* secondConditionGroup = nullptr;
  QFrame* thirdConditionGroup = nullptr;
  // How rows 2 and 3 join the rows above them.
  QRadioButton* andRadios[2] = {};
  QRadioButton* orRadios[2] = {};
  QLabel* clearedConditionLabel = nullptr;  // the condition 确定 clears, struck out
  QListWidget* savedConditionList = nullptr;
  QLabel* savedConditionLabel = nullptr;  // the picked saved condition as text
  QPushButton* deleteSavedButton = nullptr;   // 删除已选条件
  QPushButton* saveForLaterButton = nullptr;  // 保存以备后用
  QPushButton* okButton = nullptr;            // 确定
  QPushButton* abandonButton = nullptr;       // 放弃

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
