#pragma once
// The page-number dialog: a thin view over PageNumberController. It has no
// close box; "继续" is the only way out.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mh::printing {

class PageNumberController;

class FrmPGs : public QDialog {
  Q_OBJECT
 public:
  FrmPGs(PageNumberController& controller, QWidget* parent = nullptr);

  QCheckBox* Check1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;

 public slots:
  void Command1_Click();
  void reject() override {}  // Esc does not cancel the print

 private:
  PageNumberController& controller_;
};

}  // namespace mh::printing
