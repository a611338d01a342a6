// The settings dialog: the JPEG quality (box and scroll bar), whether blank edges are filled, and the fill colour.
#include "SettingsDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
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
#include "ToolSettings.h"
#include "ToolTitles.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

namespace {
// A thin grey horizontal separator between the dialog's groups.
QFrame* greyLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: gray;"));
  return line;
}
}  // namespace

// settings_ is a reference to the window's ConversionSettings, so the fill-edges box and the
// quality box change it at once; settingsFile_ is written only by saveSettings.
SettingsDialog::SettingsDialog(ConversionSettings& settings, const ToolSettings& settingsFile, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      settings_(settings),
      settingsFile_(settingsFile) {
  setObjectName(QStringLiteral("SettingsDialog"));
  setWindowTitle(QStringLiteral("设置"));
  setModal(true);
  if (owner) setWindowIcon(owner->window()->windowIcon());

  qualityLabel = new QLabel(QStringLiteral("转换后图像质量"), this);
  qualityEdit = new QLineEdit(this);
  qualityEdit->setObjectName(QStringLiteral("qualityEdit"));
  qualityEdit->setAlignment(Qt::AlignCenter);
  qualityEdit->setToolTip(QStringLiteral("图像质量(1-100)"));
  qualityEdit->setFixedWidth(48);
  qualityScrollBar = new QScrollBar(Qt::Horizontal, this);
  qualityScrollBar->setObjectName(QStringLiteral("qualityScrollBar"));
  // The bar starts at 80 only until the qualityTyped call below moves it to the saved quality.
  qualityScrollBar->setRange(1, 100);
  qualityScrollBar->setPageStep(10);
  qualityScrollBar->setValue(80);
  fillEdgesCheckBox = new QCheckBox(this);
  fillEdgesCheckBox->setObjectName(QStringLiteral("fillEdgesCheckBox"));
  fillEdgesLabel = new QLabel(QStringLiteral("防止图片变形，指定宽高比例与源图宽高比不同时以下列色填补空白"), this);
  fillEdgesLabel->setWordWrap(true);
  fillColourButton = new QPushButton(this);
  fillColourButton->setObjectName(QStringLiteral("fillColourButton"));
  fillColourButton->setFixedSize(48, 22);
  // Neither button becomes the default that Enter presses while the quality box has focus.
  fillColourButton->setAutoDefault(false);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  okButton->setAutoDefault(false);

  auto* quality = new QHBoxLayout;
  quality->addWidget(qualityLabel);
  quality->addWidget(qualityEdit);
  quality->addWidget(new QLabel(QStringLiteral("%"), this));
  quality->addStretch();
  auto* fill = new QHBoxLayout;
  fill->addWidget(fillEdgesCheckBox, 0, Qt::AlignTop);
  fill->addWidget(fillEdgesLabel, 1);
  auto* colour = new QHBoxLayout;
  colour->addWidget(fillColourButton);
  colour->addStretch();
  colour->addWidget(okButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(quality);
  layout->addWidget(qualityScrollBar);
  layout->addWidget(greyLine(this));
  layout->addLayout(fill);
  layout->addWidget(greyLine(this));
  layout->addLayout(colour);

  // The colour dialog's 16 custom colours start as zero colours for the
  // run; what the user leaves there stays for the rest of it.
  for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(Qt::black));

  // What the settings file gave at start (ToolSettings::load).
  fillEdgesCheckBox->setChecked(settings_.fillEdges);
  // buttonColour_ starts as the colour in force, so OK without a choice keeps it.
  showButtonColour(settings_.fillColour);
  qualityEdit->setText(settings_.qualityText);
  // Called by hand because textChanged is connected only below; a saved text that is no number
  // shows the warning here.
  qualityTyped();

  connect(qualityEdit, &QLineEdit::textChanged, this, &SettingsDialog::qualityTyped);
  connect(qualityScrollBar, &QScrollBar::valueChanged, this, &SettingsDialog::qualityScrolled);
  // Takes effect at once, without OK.
  connect(fillEdgesCheckBox, &QCheckBox::toggled, this, [this](bool on) { settings_.fillEdges = on; });
  connect(fillColourButton, &QPushButton::clicked, this, &SettingsDialog::chooseFillColour);
  connect(okButton, &QPushButton::clicked, this, &SettingsDialog::saveSettings);

  setFixedSize(twipsToPixelsX(4680), twipsToPixelsY(2865));
}

// Only the pending colour: settings_.fillColour changes in saveSettings.
void SettingsDialog::showButtonColour(qint32 colour) {
  buttonColour_ = colour;
  fillColourButton->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                              .arg(FillColour::toColor(colour).name()));
}

void SettingsDialog::qualityTyped() {
  // Set while this method rewrites the box itself, so the textChanged that setText emits does not
  // run the rule a second time.
  if (settingText_) return;
  const QualityText::Outcome o = QualityText::apply(qualityEdit->text());
  if (o.notANumber) {
    // An emptied box is no number either; its text stays as it is.
    dialogs().message(QStringLiteral("请输入数字"), QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning,
                      Dialogs::Buttons::Ok, this);
    // The box keeps the text, and that text becomes the quality text in force.
    settings_.qualityText = qualityEdit->text();
    return;
  }
  // Typing "150" makes apply return "15": the box is rewritten with the cursor at its end.
  if (o.text != qualityEdit->text()) {
    settingText_ = true;
    qualityEdit->setText(o.text);
    qualityEdit->setCursorPosition(int(o.text.size()));
    qualityEdit->setFocus();
    settingText_ = false;
  }
  settings_.qualityText = o.text;
  const auto n = ResizeGeometry::parseNumber(o.text);
  if (n && *n > 0 && *n < 101) {
    // Without the blocker, the bar's valueChanged would run qualityScrolled and replace a typed
    // "85.5" with "86".
    const QSignalBlocker quiet(qualityScrollBar);
    // Rounds halves to the even neighbour: 84.5 puts the bar at 84, 85.5 at 86.
    qualityScrollBar->setValue(int(std::clamp<qint64>(ResizeGeometry::roundHalfEven(*n), 1, 100)));
  }
}

void SettingsDialog::qualityScrolled(int value) {
  // setText emits textChanged, so qualityTyped stores the value; a bar value always lies from 1 to
  // 100, so it stands.
  qualityEdit->setText(QString::number(value));
  qualityEdit->setCursorPosition(int(qualityEdit->text().size()));
  qualityEdit->setFocus();
}

void SettingsDialog::chooseFillColour() {
  // The dialog opens on black, as the system's colour dialog does when it is
  // handed no colour: the colour in force is not preselected.
  const QColor chosen = dialogs().color(QColor(Qt::black), this);
  // A cancelled colour dialog gives an invalid colour and leaves the button as it was.
  if (chosen.isValid()) showButtonColour(FillColour::fromColor(chosen));
}

void SettingsDialog::saveSettings() {
  settings_.fillColour = buttonColour_;
  // Writes the box text as it stands, which after the warning may be no number.
  settingsFile_.save(fillEdgesCheckBox->isChecked(), settings_.fillColour, qualityEdit->text());
  hide();
}

void SettingsDialog::showEvent(QShowEvent* event) {
  // A colour chosen but never confirmed is forgotten.
  showButtonColour(settings_.fillColour);
  QDialog::showEvent(event);
}

// The base class handles the resize first; PaintGradientRows then runs on the new size.
void SettingsDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(*this);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
  // The close is refused and the dialog only hidden, so it keeps its controls for the next
  // showing; a close without OK does not write the settings file, but the fill-edges and quality
  // edits are already in settings_.
  event->ignore();
  hide();
}

}  // namespace mh::snapscale
