#include "SettingsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "FillColour.h"
#include "QualityText.h"
#include "ResizeGeometry.h"
#include "ToolGlobals.h"
#include "ToolSettings.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {
QFrame* greyLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: gray;"));
  return line;
}
}  // namespace

SettingsDialog::SettingsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(QStringLiteral("设置"));
  setModal(true);
  if (owner) setWindowIcon(owner->window()->windowIcon());

  Label2 = new QLabel(QStringLiteral("转换后图像质量"), this);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setToolTip(QStringLiteral("图像质量(1-100)"));
  Text1->setFixedWidth(48);
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setRange(1, 100);
  HScroll1->setPageStep(10);
  HScroll1->setValue(80);
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Label1 = new QLabel(QStringLiteral("防止图片变形，指定宽高比例与源图宽高比不同时以下列色填补空白"), this);
  Label1->setWordWrap(true);
  CmdColor = new QPushButton(this);
  CmdColor->setObjectName(QStringLiteral("CmdColor"));
  CmdColor->setFixedSize(48, 22);
  CmdColor->setAutoDefault(false);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);

  auto* quality = new QHBoxLayout;
  quality->addWidget(Label2);
  quality->addWidget(Text1);
  quality->addWidget(new QLabel(QStringLiteral("%"), this));
  quality->addStretch();
  auto* fill = new QHBoxLayout;
  fill->addWidget(Check1, 0, Qt::AlignTop);
  fill->addWidget(Label1, 1);
  auto* colour = new QHBoxLayout;
  colour->addWidget(CmdColor);
  colour->addStretch();
  colour->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(quality);
  layout->addWidget(HScroll1);
  layout->addWidget(greyLine(this));
  layout->addLayout(fill);
  layout->addWidget(greyLine(this));
  layout->addLayout(colour);

  // What the settings file gave at start (ToolSettings::load).
  Check1->setChecked(gFillEdges);
  showButtonColour(gFillColour);
  Text1->setText(gQualityText);
  Text1_Change();

  connect(Text1, &QLineEdit::textChanged, this, &SettingsDialog::Text1_Change);
  connect(HScroll1, &QScrollBar::valueChanged, this, &SettingsDialog::HScroll1_Change);
  connect(Check1, &QCheckBox::toggled, this, [](bool on) { gFillEdges = on; });
  connect(CmdColor, &QPushButton::clicked, this, &SettingsDialog::CmdColor_Click);
  connect(Command1, &QPushButton::clicked, this, &SettingsDialog::Command1_Click);

  setFixedSize(twipsToPixelsX(4680), twipsToPixelsY(2865));
}

void SettingsDialog::showButtonColour(qint32 colour) {
  buttonColour_ = colour;
  CmdColor->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                              .arg(FillColour::toColor(colour).name()));
}

void SettingsDialog::Text1_Change() {
  if (settingText_) return;
  const QualityText::Outcome o = QualityText::apply(Text1->text());
  if (o.notANumber) {
    // An empty box is being typed into; anything else earns the warning.
    if (!Text1->text().isEmpty())
      dialogs().message(QStringLiteral("请输入数字"), QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning,
                        Dialogs::Buttons::Ok, this);
    gQualityText = Text1->text();
    return;
  }
  if (o.text != Text1->text()) {
    settingText_ = true;
    Text1->setText(o.text);
    Text1->setCursorPosition(int(o.text.size()));
    Text1->setFocus();
    settingText_ = false;
  }
  gQualityText = o.text;
  const auto n = ResizeGeometry::parseNumber(o.text);
  if (n && *n > 0 && *n < 101) {
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(int(std::clamp<qint64>(ResizeGeometry::roundHalfEven(*n), 1, 100)));
  }
}

void SettingsDialog::HScroll1_Change(int value) {
  Text1->setText(QString::number(value));
  Text1->setCursorPosition(int(Text1->text().size()));
  Text1->setFocus();
}

void SettingsDialog::CmdColor_Click() {
  const QColor chosen = dialogs().color(FillColour::toColor(buttonColour_), this);
  if (chosen.isValid()) showButtonColour(FillColour::fromColor(chosen));
}

void SettingsDialog::Command1_Click() {
  gFillColour = buttonColour_;
  ToolSettings::save(Check1->isChecked(), gFillColour, Text1->text());
  hide();
}

void SettingsDialog::showEvent(QShowEvent* event) {
  // A colour chosen but never confirmed is forgotten.
  showButtonColour(gFillColour);
  QDialog::showEvent(event);
}

void SettingsDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(*this);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace mh::snapscale
