#pragma once
// "设置基准": the reference block for equal widths or heights. A thin view
// over AlignReferenceController; closing it by its close box chooses nothing.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mh {

class AlignReferenceController;

class AlignReferenceDialog : public QDialog {
  Q_OBJECT
 public:
  // The controller must outlive the dialog.
  explicit AlignReferenceDialog(AlignReferenceController& controller, QWidget* parent = nullptr);

  QGroupBox* referenceGroup = nullptr;
  QLabel* referenceLabel = nullptr;
  QComboBox* referenceCombo = nullptr;
  QLabel* sizeLabel = nullptr;
  QPushButton* okButton = nullptr;

 public slots:
  void okClicked();
  void referenceChosen(int index);
  void reject() override;

 private:
  AlignReferenceController& controller_;
};

}  // namespace mh
