#pragma once
// The formula-source dialog: a thin view over FormulaSourceController.
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace mh {

class FormulaSourceController;

class FormulaSourceDialog : public QDialog {
  Q_OBJECT
 public:
  // The controller must be prepared and outlive the dialog.
  explicit FormulaSourceDialog(FormulaSourceController& controller, QWidget* parent = nullptr);

  QLabel* explanationLabel = nullptr;
  QLineEdit* sourceEdit = nullptr;
  QListWidget* blockList = nullptr;
  QGroupBox* singleSourceGroup = nullptr;
  QGroupBox* multiSourceGroup = nullptr;
  std::array<QRadioButton*, 4> singleSourceRadios{};
  std::array<QRadioButton*, 3> multiSourceRadios{};
  QComboBox* roundingCombo = nullptr;
  QPushButton* okButton = nullptr;     // 确定(&O)
  QPushButton* laterButton = nullptr;  // 以后再说

 private:
  // Option k of the group shown (single or multiple source) is chosen.
  void chooseOption(int option);
  void showState();

  FormulaSourceController& c_;
};

}  // namespace mh
