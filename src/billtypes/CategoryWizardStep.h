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

class CategoryWizardStep : public QDialog {
  Q_OBJECT
 public:
  explicit CategoryWizardStep(const WizardServices& services, QWidget* parent = nullptr);

  CategoryController& controller() { return controller_; }

  QLabel* titleLabel = nullptr;
  QLabel* closeLabel = nullptr;
  QLabel* sidePicture = nullptr;
  QLineEdit* categoryCodeEdit = nullptr;
  QLineEdit* categoryNameEdit = nullptr;
  QToolButton* deleteButton = nullptr;
  QPushButton* nextButton = nullptr;  // 下一步(&N)
  QPushButton* skipButton = nullptr;  // 跳过本步(&S)
  QPushButton* cancelButton = nullptr;  // 取消(&C)

 public slots:
  void goNext();
  void skipStep();
  void cancel();
  void deleteCategory();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showBillTypeDialog(const QString& handOver);

  const WizardServices& services_;
  CategoryController controller_;
};

// Shows the wizard modally from its first step.
void ShowBillTypeWizard(const WizardServices& services);

}  // namespace mh::billtypes
