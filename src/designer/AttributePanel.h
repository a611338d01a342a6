#pragma once
// The attribute panel PicAttr ("打印位属性设置"): the controls that show and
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

  QComboBox* Combo_ZK = nullptr;  // block chooser
  std::array<QLineEdit*, 7> fieldEdits{};
  QComboBox* autoModeList = nullptr;  // auto modes
  QRadioButton* Option1 = nullptr;  // left
  QRadioButton* Option2 = nullptr;  // centre
  QRadioButton* Option3 = nullptr;  // right
  QComboBox* fontList = nullptr;  // font
  QComboBox* fontSizeList = nullptr;  // size
  QCheckBox* Check1 = nullptr;  // bold
  QCheckBox* Check2 = nullptr;  // italic
  QCheckBox* Check3 = nullptr;  // underline
  QLabel* lblZiSe = nullptr;    // text colour
  QWidget* colourRow = nullptr;  // lblZiSe and the colour strip PicZS
  QComboBox* statisticRoleList = nullptr;  // statistic role
  QCheckBox* Check4 = nullptr;  // 不需要打印
  QPushButton* PicSeeZDFS = nullptr;  // the auto-mode overview

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mh
