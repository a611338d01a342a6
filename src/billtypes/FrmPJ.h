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

class FrmPJ : public QDialog {
  Q_OBJECT
 public:
  // handOver: the category line chosen in step 1 ("" = none).
  FrmPJ(const WizardServices& services, const QString& handOver, QWidget* parent = nullptr);
  ~FrmPJ() override;

  BillTypeController& controller() { return *controller_; }
  // True when the dialog was closed by "取消(&C)" or the close label, which
  // end the whole wizard.
  bool endsWizard() const { return endsWizard_; }

  QLabel* lblBT = nullptr;
  QLabel* lblClose = nullptr;
  QLabel* PicL = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* lblZD_DL = nullptr;
  QLabel* lblDM = nullptr;
  QLineEdit* TxtNo = nullptr;
  QToolButton* PicDel = nullptr;
  QLineEdit* TxtName = nullptr;
  QLineEdit* TxtHM = nullptr;
  QComboBox* Combo2 = nullptr;
  QLineEdit* TxtW = nullptr;
  QLineEdit* TxtH = nullptr;
  QLabel* lblXS = nullptr;
  QLabel* lblBJ = nullptr;
  QToolButton* CmdStartPic = nullptr;
  QToolButton* PicQ = nullptr;
  QToolButton* PicClearBJ = nullptr;
  QLabel* PicBJ_small = nullptr;
  QPlainTextEdit* TxtSM = nullptr;
  QPushButton* Command3 = nullptr;  // 上一步(&L)
  QPushButton* Command1 = nullptr;  // 完成(&F)
  QPushButton* Command2 = nullptr;  // 取消(&C)

 public slots:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void PicDel_Click();
  void CmdStartPic_Click();
  void PicClearBJ_Click();
  void PicQ_Click();
  // Enter in the code box: looks the typed code up.
  void TxtNo_Enter();

 protected:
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
