#pragma once
// The batch dialog: the size mode of a batch (longest side, width and height,
// one factor, two factors) with its numbers. The caller writes the frame's
// caption, shows the dialog modally and reads answerLabel: "BAT" after "确定",
// "" after "放弃" or closing. The dialog then stays loaded, hidden, while the
// batch runs.
#include <QDialog>

#include "ResizeGeometry.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mh::snapscale {

class BatchSizeDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BatchSizeDialog(QWidget* owner = nullptr);

  QGroupBox* sizeModeGroup = nullptr;
  QRadioButton* longestSideRadio = nullptr;  // longest side in pixels: longestSideEdit
  QRadioButton* widthHeightRadio = nullptr;  // width, height in pixels: widthEdit, heightEdit
  QRadioButton* oneFactorRadio = nullptr;  // one factor for both sides: factorEdit
  QRadioButton* twoFactorsRadio = nullptr;  // width factor, height factor: widthFactorEdit, heightFactorEdit
  QLineEdit* longestSideEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
  QLineEdit* factorEdit = nullptr;
  QLineEdit* widthFactorEdit = nullptr;
  QLineEdit* heightFactorEdit = nullptr;
  QPushButton* okButton = nullptr;  // 确定
  QPushButton* giveUpButton = nullptr;  // 放弃
  QLabel* answerLabel = nullptr;         // hidden: the answer

  // The option selected.
  BatchSizeMode::Mode selectedMode() const;
  // The selected mode with the six boxes as typed.
  BatchSizeMode sizeMode() const;

 public Q_SLOTS:
  void chooseLongestSide() { selectMode(BatchSizeMode::LongestSide); }
  void chooseWidthHeight() { selectMode(BatchSizeMode::WidthHeight); }
  void chooseOneFactor() { selectMode(BatchSizeMode::OneFactor); }
  void chooseTwoFactors() { selectMode(BatchSizeMode::TwoFactors); }
  void confirm();
  void giveUp();
  // Escape and the window's close button give up, as "放弃" does.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrangeBoxes();
  void selectMode(BatchSizeMode::Mode mode);
  QRadioButton* option(BatchSizeMode::Mode mode) const;
  QList<QLineEdit*> boxesOf(BatchSizeMode::Mode mode) const;
  // False (with the box focused, and a warning when it holds no valid number)
  // when the box cannot be used.
  bool boxAccepted(QLineEdit* box, bool pixels);
  void focusAtEnd(QLineEdit* box);
};

}  // namespace mh::snapscale
