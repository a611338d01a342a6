#pragma once
// The bill-type dialog, step 2 of the wizard: a thin view over
// BillTypeController.
#include <QDialog>
#include <memory>

#include "BillTypeController.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace mh::billtypes {

class BillTypeWizardStep : public QDialog, public BillTypeStepView {
  Q_OBJECT
 public:
  // handOver: the category line chosen in step 1 ("" = none).
  BillTypeWizardStep(const WizardServices& services, const QString& handOver, QWidget* parent = nullptr);
  ~BillTypeWizardStep() override;

  BillTypeController& controller() { return *controller_; }
  // True when the dialog was closed by "取消(&C)" or the close label, which
  // end the whole wizard.
  bool endsWizard() const { return endsWizard_; }

  QLabel* titleLabel = nullptr;
  QLabel* closeLabel = nullptr;
  QLabel* sidePicture = nullptr;
  QComboBox* categoryCombo = nullptr;
  QLabel* handOverLabel = nullptr;
  QLabel* codeLabel = nullptr;
  QLineEdit* codeEdit = nullptr;
  QToolButton* deleteButton = nullptr;
  QLineEdit* nameEdit = nullptr;
  QLineEdit* startNumberEdit = nullptr;
  QComboBox* partCountCombo = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  QLabel* requiredSizeLabel = nullptr;
  QLabel* backgroundLabel = nullptr;
  QToolButton* choosePictureButton = nullptr;
  QToolButton* backgroundHelpButton = nullptr;
  QToolButton* clearBackgroundButton = nullptr;
  QLabel* backgroundPreview = nullptr;
  QPlainTextEdit* notesEdit = nullptr;
  QPushButton* backButton = nullptr;  // 上一步(&L)
  QPushButton* finishButton = nullptr;  // 完成(&F)
  QPushButton* cancelButton = nullptr;  // 取消(&C)

 public slots:
  void finish();
  void cancel();
  void back();
  void deleteBillType();
  void choosePicture();
  void clearBackground();
  void showBackgroundHelp();
  // Enter in the code box: looks the typed code up.
  void lookUpTypedCode();

 protected:
  void editPartNames(PartNameEditor& editor) override;
  void hideBeforeDelete() override { hide(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void pull();
  void push();
  void focusField(BillTypeController::Field field);
  void showThumbnail();

  std::unique_ptr<BillTypeController> controller_;
  const WizardServices& services_;
  bool endsWizard_ = false;
  bool pushing_ = false;
};

}  // namespace mh::billtypes
