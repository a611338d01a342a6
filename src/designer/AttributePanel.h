#pragma once
// The attribute panel ("打印位属性设置"): the controls that show and
// edit the current text block. The panel only holds the controls and their
// key rules; the designer fills them from the template and writes edits back.
#include <QSet>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mh {

// The block's texts the panel's fields edit.
enum class PanelField { Mnemonic, DefaultText, Left, Top, Width, Height };

class AttributePanel : public QWidget {
  Q_OBJECT

 public:
  explicit AttributePanel(QWidget* parent = nullptr);

  // The text fields, in the order Enter moves through them.
  std::array<QLineEdit*, 7> fieldsInOrder() const {
    return {mnemonicEdit, billCodeEdit, defaultTextEdit, leftEdit, topEdit, widthEdit, heightEdit};
  }
  // Text was typed into the box of the font or size list since an item was
  // last chosen from it: the list then reports the typed text (taken with
  // Enter or on leaving the box) as chosen, which is no choice.
  bool typedInto(const QComboBox* list) const { return typedInto_.contains(list); }

  QComboBox* blockNumberCombo = nullptr;  // block chooser
  QLineEdit* mnemonicEdit = nullptr;     // the block's mnemonic
  QLineEdit* billCodeEdit = nullptr;     // the bill code, read-only
  QLineEdit* defaultTextEdit = nullptr;  // the block's default text
  // The block's place and size in millimetres.
  QLineEdit* leftEdit = nullptr;
  QLineEdit* topEdit = nullptr;
  QLineEdit* widthEdit = nullptr;
  QLineEdit* heightEdit = nullptr;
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

 signals:
  // A key was let go in one of the text fields.
  void fieldKeyReleased();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSet<const QComboBox*> typedInto_;
};

}  // namespace mh
