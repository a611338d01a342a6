#pragma once
// "设置基准": the reference block for equal widths or heights. A thin view
// over AlignReferenceController; closing it by its close box chooses nothing.
#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mh {

class AlignReferenceController;

class FrmAlignWH : public QDialog {
  Q_OBJECT
 public:
  // The controller must outlive the dialog.
  explicit FrmAlignWH(AlignReferenceController& controller, QWidget* parent = nullptr);

  QGroupBox* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QLabel* lbl = nullptr;
  QPushButton* Command1 = nullptr;

 public slots:
  void Command1_Click();
  void Combo1_Click(int index);
  void reject() override;

 private:
  AlignReferenceController& controller_;
};

// Shows the dialog modally for controller (begin, the user's answer); tests
// install a presenter that drives the controller instead.
using AlignReferencePresenter = std::function<void(AlignReferenceController&)>;
void PresentAlignReference(AlignReferenceController& controller, QWidget* owner);
// Replaces the presenter; an empty function restores the dialog.
void SetAlignReferencePresenter(AlignReferencePresenter presenter);

}  // namespace mh
