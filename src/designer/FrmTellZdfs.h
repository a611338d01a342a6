#pragma once
// The formula-source dialog: a thin view over FormulaSourceController.
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace mh {

class FormulaSourceController;

class FrmTellZdfs : public QDialog {
  Q_OBJECT
 public:
  // The controller must be prepared and outlive the dialog.
  explicit FrmTellZdfs(FormulaSourceController& controller, QWidget* parent = nullptr);

 private:
  void showState();

  FormulaSourceController& c_;
  QLabel* lblZ1 = nullptr;
  QLineEdit* TxtAdd = nullptr;
  QListWidget* List1 = nullptr;
  QGroupBox* F2 = nullptr;
  QGroupBox* F3 = nullptr;
  std::array<QRadioButton*, 4> Op2{};
  std::array<QRadioButton*, 3> Op3{};
  QComboBox* ComboXSW = nullptr;
};

}  // namespace mh
