#pragma once
// The page-number dialog: a thin view over PageNumberController. It has no
// close box; "继续" is the only way out.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mh::printing {

class PageNumberController;

class PageNumberDialog : public QDialog {
  Q_OBJECT
 public:
  PageNumberDialog(PageNumberController& controller, QWidget* parent = nullptr);

  QCheckBox* pageNumbersCheckBox = nullptr;
  QLineEdit* startPageEdit = nullptr;
  QPushButton* continueButton = nullptr;

 public slots:
  void continueClicked();
  void reject() override {}  // Esc does not cancel the print

 private:
  PageNumberController& controller_;
};

}  // namespace mh::printing
