#pragma once
// The dialog 设定查询条件: three pages behind tab labels (the condition
// rows, clearing, the saved conditions), a view over ConditionController.
// It hides itself; the caller reads controller().inForce() afterwards.
#include <QDialog>
#include <array>

#include "ConditionController.h"
#include "ConditionRow.h"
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
  // The pages in the order of the stacked widget.
  enum class Page { Rows = 0, Clearing = 1, Saved = 2 };

  // The controls of one condition row.
  struct RowControls {
    QComboBox* field = nullptr;
    QComboBox* op = nullptr;
    QLineEdit* value = nullptr;
    QLabel* hint = nullptr;  // over the value box: what the chosen field takes
    // The second and third rows: how the row joins the rows above it.
    QRadioButton* andRadio = nullptr;  // 并且
    QRadioButton* orRadio = nullptr;   // 或者
  };

  ConditionDialog(ConditionController& controller, SavedConditionStore store, NamePrompt& prompt, QWidget* parent = nullptr);

  ConditionController& controller() { return controller_; }

  // The tab labels over the three pages.
  QLabel* conditionsTab = nullptr;  // 设定条件
  QLabel* savedTab = nullptr;       // 快速指定
  QLabel* clearTab = nullptr;       // 清空条件
  QStackedWidget* pages = nullptr;
  Page currentPage() const;
  const RowControls& row(ConditionRow which) const { return rows_[std::size_t(ConditionRowNumber(which))]; }
  QCheckBox* secondConditionCheckBox = nullptr;  // 条件 2：
  QCheckBox* thirdConditionCheckBox = nullptr;   // 条件 3：
  QFrame* secondConditionGroup = nullptr;
  QFrame* thirdConditionGroup = nullptr;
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
  void showPage(Page page);
  RowControls& rowToBuild(ConditionRow which) { return rows_[std::size_t(ConditionRowNumber(which))]; }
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
  std::array<RowControls, kConditionRows.size()> rows_;
};

}  // namespace mh
