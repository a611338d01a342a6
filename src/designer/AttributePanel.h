#pragma once
// The attribute panel ("打印位属性设置"): the controls that show and
// edit the current text block. The panel only holds the controls and their
// key rules; the designer fills them from the template and writes edits back.
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mh {

class AttributePanel : public QWidget {
  Q_OBJECT

 public:
  explicit AttributePanel(QWidget* parent = nullptr);

  // Field k of fieldEdits: 0 mnemonic, 1 bill code (read-only), 2 default text,
  // 3..6 left, top, width, height in millimetres.
  QLineEdit* field(int k) const { return fieldEdits[k]; }

  QComboBox* blockNumberCombo = nullptr;  // block chooser
  std::array<QLineEdit*, 7> fieldEdits{};
  QComboBox* autoModeCombo = nullptr;  // auto modes
  QRadioButton* alignLeftRadio = nullptr;  // left
  QRadioButton* alignCentreRadio = nullptr;  // centre
  QRadioButton* alignRightRadio = nullptr;  // right
  QComboBox* fontCombo = nullptr;  // font
  QComboBox* fontSizeCombo = nullptr;  // size
  QCheckBox* boldCheckBox = nullptr;  // bold
  QCheckBox* italicCheckBox = nullptr;  // italic
  QCheckBox* underlineCheckBox = nullptr;  // underline
  QLabel* textColourLabel = nullptr;    // text colour
  QWidget* colourRow = nullptr;  // textColourLabel and the colour strip
  QComboBox* statisticRoleCombo = nullptr;  // statistic role
  QCheckBox* noPrintCheckBox = nullptr;  // 不需要打印
  QPushButton* autoModeOverviewButton = nullptr;  // the auto-mode overview

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mh
