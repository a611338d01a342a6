#pragma once
// The category dialog, step 1 of the bill-type wizard: a thin view over
// CategoryController. Next and skip open the bill-type dialog over it.
#include <QDialog>

#include "CategoryController.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace mh::billtypes {

class FrmPJdl : public QDialog {
  Q_OBJECT
 public:
  explicit FrmPJdl(const WizardServices& services, QWidget* parent = nullptr);

  CategoryController& controller() { return controller_; }

  QLabel* lblBT = nullptr;
  QLabel* lblClose = nullptr;
  QLabel* PicL = nullptr;
  QLineEdit* Text1 = nullptr;  // category code
  QLineEdit* Text2 = nullptr;  // category name
  QToolButton* PicDel = nullptr;
  QPushButton* Command1 = nullptr;  // 下一步(&N)
  QPushButton* Command2 = nullptr;  // 跳过本步(&S)
  QPushButton* Command3 = nullptr;  // 取消(&C)

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void PicDel_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showBillTypeDialog(const QString& handOver);

  const WizardServices& services_;
  CategoryController controller_;
};

// Shows the wizard modally from its first step.
void ShowCategoryDialog(const WizardServices& services);

}  // namespace mh::billtypes
