// The designer and the attribute panel: the panel shows the current block,
// and each of its editors writes into the block in the template.
#include "DesignerController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "AttributePanel.h"
#include "AutoModes.h"
#include "BlockView.h"
#include "billmodel/OpenBill.h"
#include "records/NumberDateText.h"

namespace mh {

namespace {

// A millimetre value as the panel shows it: single precision, up to seven
// significant digits (100 px at 96 dpi read 26.45833).
QString mmText(double mm) { return QString::number(float(mm), 'g', 7); }

}  // namespace

void DesignerController::fillPanel(int n) {
  if (!bill_.tpl.hasBlock(n)) return;
  panelBlock_ = n;
  if (!panel_) return;
  const TemplateBlock& b = bill_.tpl.block(n);
  AttributePanel& p = *panel_;
  // Showing a block writes nothing back into it: filling is not an edit.
  fillingPanel_ = true;
  p.blockNumberCombo->setCurrentIndex(n - 1);
  p.mnemonicEdit->setText(b.mnemonic);
  p.defaultTextEdit->setText(b.defaultText);
  p.leftEdit->setText(mmText(b.left.mm()));
  p.topEdit->setText(mmText(b.top.mm()));
  p.widthEdit->setText(mmText(b.width.mm()));
  p.heightEdit->setText(mmText(b.height.mm()));
  p.alignLeftRadio->setChecked(b.align == BlockAlignment::Left);
  p.alignCentreRadio->setChecked(b.align == BlockAlignment::Centre);
  p.alignRightRadio->setChecked(b.align == BlockAlignment::Right);
  p.autoModeCombo->setCurrentIndex(AutoModeListIndex(b.autoMode));
  p.fontCombo->setCurrentText(b.fontFace);
  p.fontSizeCombo->setCurrentText(QString::number(b.fontPoints));
  p.boldCheckBox->setChecked(b.bold);
  p.italicCheckBox->setChecked(b.italic);
  p.underlineCheckBox->setChecked(b.underline);
  p.statisticRoleCombo->setCurrentIndex(int(b.role()));
  p.noPrintCheckBox->setChecked(b.noPrint);
  p.textColourLabel->setText(QString::number(b.textColor));
  p.textColourLabel->setStyleSheet(QStringLiteral("color: %1;").arg(b.color().name()));
  fillingPanel_ = false;
}

void DesignerController::connectPanel() {
  AttributePanel& p = panel();
  connect(p.blockNumberCombo, &QComboBox::activated, this, [this](int index) { chooseBlock(index + 1); });
  // The bill code is read-only: a save always writes under the open bill's.
  const std::pair<QLineEdit*, PanelField> fields[] = {
      {p.mnemonicEdit, PanelField::Mnemonic}, {p.defaultTextEdit, PanelField::DefaultText},
      {p.leftEdit, PanelField::Left},         {p.topEdit, PanelField::Top},
      {p.widthEdit, PanelField::Width},       {p.heightEdit, PanelField::Height}};
  for (const auto& [edit, field] : fields)
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) { editField(field, text); });
  auto onBlock = [this](auto change) {
    if (!editable()) return;
    const int n = currentBlock_;
    change(bill_.tpl.block(n));
    canvas_.placeBlock(n);
    markDirty();
  };
  auto alignOn = [onBlock](BlockAlignment a) {
    return [onBlock, a](bool checked) {
      if (checked) onBlock([a](TemplateBlock& b) { b.align = a; });
    };
  };
  connect(p.alignLeftRadio, &QRadioButton::toggled, this, alignOn(BlockAlignment::Left));
  connect(p.alignCentreRadio, &QRadioButton::toggled, this, alignOn(BlockAlignment::Centre));
  connect(p.alignRightRadio, &QRadioButton::toggled, this, alignOn(BlockAlignment::Right));
  connect(p.fontCombo, &QComboBox::activated, this, [this, onBlock](int index) {
    if (panel().typedInto(panel().fontCombo)) return;
    const QString face = panel().fontCombo->itemText(index);
    onBlock([&](TemplateBlock& b) { b.fontFace = face; });
  });
  connect(p.fontSizeCombo, &QComboBox::activated, this, [this, onBlock](int index) {
    if (panel().typedInto(panel().fontSizeCombo)) return;
    bool ok = false;
    const float points = panel().fontSizeCombo->itemText(index).toFloat(&ok);
    if (ok && points > 0) onBlock([&](TemplateBlock& b) { b.fontPoints = points; });
  });
  connect(p.boldCheckBox, &QCheckBox::toggled, this, [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.bold = on; }); });
  connect(p.italicCheckBox, &QCheckBox::toggled, this,
          [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.italic = on; }); });
  connect(p.underlineCheckBox, &QCheckBox::toggled, this,
          [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.underline = on; }); });
  connect(p.noPrintCheckBox, &QCheckBox::toggled, this,
          [onBlock](bool on) { onBlock([on](TemplateBlock& b) { b.noPrint = on; }); });
  connect(p.statisticRoleCombo, &QComboBox::activated, this, [this, onBlock](int index) {
    const QString role = panel().statisticRoleCombo->itemText(index);
    onBlock([&](TemplateBlock& b) { b.statRole = role; });
    // A date-role block holds a date.
    BlockView* v = canvas_.blockView(currentBlock_);
    if (index == 1 && v && !fillingPanel_ && !IsDateText(v->text())) {
      v->setText(ShortDateText(QDate::currentDate()));
    }
  });
  // Typing in a field brings the grips back round the current block (a
  // rectangle selection hid them).
  connect(&p, &AttributePanel::fieldKeyReleased, this, [this] {
    if (!bill_.locked && bill_.tpl.hasBlock(currentBlock_)) host_.showGrips(true);
  });
  connect(p.autoModeCombo, &QComboBox::activated, this, [this](int index) { chooseAutoMode(index); });
  connect(p.autoModeOverviewButton, &QPushButton::clicked, this, [this] { showAutoModeOverview(); });
  // The auto-mode list is chosen from, never searched by typing.
  p.autoModeCombo->installEventFilter(this);
}

void DesignerController::editField(PanelField field, const QString& text) {
  if (!editable()) return;
  const int n = currentBlock_;
  TemplateBlock& b = bill_.tpl.block(n);
  switch (field) {
    case PanelField::Mnemonic:
      b.mnemonic = text;
      if (BlockView* v = canvas_.blockView(n)) v->setToolTip(text);
      break;
    case PanelField::DefaultText: b.defaultText = text; break;
    case PanelField::Left:
    case PanelField::Top:
    case PanelField::Width:
    case PanelField::Height: {
      bool ok = false;
      const float mm = text.toFloat(&ok);
      // Until the field holds a number again (empty, a lone point) the block
      // stays where it is.
      if (!ok || mm < 0) return;
      const Distance d = Distance::fromMm(mm);
      if (field == PanelField::Left) b.left = d;
      else if (field == PanelField::Top) b.top = d;
      else if (field == PanelField::Width) b.width = d;
      else b.height = d;
      canvas_.placeBlock(n);
      if (!bill_.locked) host_.showGrips(true);
      // The status bar's "四围" follows the typed position at once.
      writeBlockPanels(n);
      break;
    }
  }
  markDirty();
}

bool DesignerController::eventFilter(QObject* watched, QEvent* event) {
  if (panel_ && watched == panel_->autoModeCombo && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace mh
