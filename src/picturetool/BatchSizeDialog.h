#pragma once
// The batch dialog: the size mode of a batch (longest side, width and height,
// one factor, two factors) with its numbers. The caller writes the frame's
// caption, shows the dialog modally and reads lbltip: "BAT" after "确定",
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

  QGroupBox* Frame1 = nullptr;
  QRadioButton* Option1 = nullptr;  // longest side in pixels: Text1
  QRadioButton* Option2 = nullptr;  // width, height in pixels: Text2, Text3
  QRadioButton* Option3 = nullptr;  // one factor for both sides: Text4
  QRadioButton* Option4 = nullptr;  // width factor, height factor: Text5, Text6
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text5 = nullptr;
  QLineEdit* Text6 = nullptr;
  QPushButton* Command1 = nullptr;  // 确定
  QPushButton* Command2 = nullptr;  // 放弃
  QLabel* lbltip = nullptr;         // hidden: the answer

  // 1 to 4: the option selected.
  int selectedMode() const;
  // The selected mode with the six boxes as typed.
  BatchSizeMode sizeMode() const;

 public Q_SLOTS:
  void Option1_Click() { optionClick(1); }
  void Option2_Click() { optionClick(2); }
  void Option3_Click() { optionClick(3); }
  void Option4_Click() { optionClick(4); }
  void Command1_Click();
  void Command2_Click();
  // Escape and the window's close button give up, as "放弃" does.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Resize();
  void optionClick(int mode);
  QRadioButton* option(int mode) const;
  QList<QLineEdit*> boxesOf(int mode) const;
  // False (with the box focused, and a warning when it holds no valid number)
  // when the box cannot be used.
  bool boxAccepted(QLineEdit* box, bool pixels);
  void focusAtEnd(QLineEdit* box);
};

}  // namespace mh::snapscale
