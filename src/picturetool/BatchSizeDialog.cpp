// The batch dialog: the size mode of a batch (longest side, width and height, one factor, two factors) with its
// numbers.
#include "BatchSizeDialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

#include "ToolTitles.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {
namespace {

// The options from top to bottom.
constexpr BatchSizeMode::Mode kModes[] = {BatchSizeMode::LongestSide, BatchSizeMode::WidthHeight,
                                          BatchSizeMode::OneFactor, BatchSizeMode::TwoFactors};

// Each option's caption leaves a run of blanks wherever one of its boxes sits.
const char* captionOf(BatchSizeMode::Mode mode) {
  switch (mode) {
    case BatchSizeMode::LongestSide: return "指定宽和高中较长的边为                像素";
    case BatchSizeMode::WidthHeight: return "指定宽为           像素、高为          像素";
    case BatchSizeMode::OneFactor: return "宽和高同时缩放              倍,如0.5或2或3.2等";
    case BatchSizeMode::TwoFactors: return "指定宽缩放           倍、高缩放          倍";
  }
  // This is reached only for a value outside the four modes; an empty caption has no runs of
  // blanks, so optionRow then places no boxes.
  return "";
}

// One option row: the option with the caption's first part, then for each
// run of blanks a box as wide as those blanks in the caption font (a blank
// is half a Chinese character there) and the text that follows it. The
// texts are labels that select the option when clicked, as the caption does.
QHBoxLayout* optionRow(QWidget* owner, QRadioButton* option, const char* caption, const QList<QLineEdit*>& boxes) {
  const QString text = QString::fromUtf8(caption);
  // Runs of three or more blanks mark where boxes go; for text "A    B" the loop gives parts ["A",
  // "B"] and gapLengths [4], and a caption with two runs gives three parts.
  static const QRegularExpression gap(QStringLiteral(" {3,}"));
  QStringList parts;
  QList<int> gapLengths;
  int from = 0;
  for (auto it = gap.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    parts << text.mid(from, m.capturedStart() - from);
    gapLengths << int(m.capturedLength());
    from = int(m.capturedEnd());
  }
  parts << text.mid(from);

  auto* row = new QHBoxLayout;
  // Zero spacing lets the option, boxes and caption pieces read as one line of text.
  row->setSpacing(0);
  option->setText(parts.value(0));
  row->addWidget(option);
  // A blank's width is taken as half the advance of one CJK character in the option's font; e.g. a
  // 14-pixel character makes a 16-blank run into a 112-pixel box.
  const int blank = option->fontMetrics().horizontalAdvance(QChar(0x5BBD)) / 2;
  // The loop stops at whichever list is shorter, so extra boxes or extra gaps are left out of the
  // row.
  for (int i = 0; i < boxes.size() && i < gapLengths.size(); ++i) {
    boxes[i]->setFixedWidth(gapLengths[i] * blank);
    boxes[i]->setAlignment(Qt::AlignCenter);
    row->addWidget(boxes[i]);
    auto* after = new QLabel(parts.value(i + 1), owner);
    after->setObjectName(option->objectName() + QStringLiteral("_caption") + QString::number(i + 1));
    after->installEventFilter(owner);
    // The "selects" property links each caption piece to its option; eventFilter on the owner
    // reads it back when the piece is clicked.
    after->setProperty("selects", QVariant::fromValue<QObject*>(option));
    row->addWidget(after);
  }
  row->addStretch();
  return row;
}

QLineEdit* newBox(QWidget* owner, const char* name) {
  auto* box = new QLineEdit(owner);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

BatchSizeDialog::BatchSizeDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("BatchSizeDialog"));
  setWindowTitle(QStringLiteral("墨衡图形缩图宝 批量转换"));
  setModal(true);
  if (owner) setWindowIcon(owner->window()->windowIcon());

  sizeModeGroup = new QGroupBox(this);
  sizeModeGroup->setObjectName(QStringLiteral("sizeModeGroup"));
  QFont frameFont = sizeModeGroup->font();
  frameFont.setPointSizeF(10.5);
  // The 10.5-point font passes on to the options, captions and boxes inside the frame, since none
  // of them sets its own.
  sizeModeGroup->setFont(frameFont);
  // Only the frame's caption is blue; the options keep the usual text colour.
  sizeModeGroup->setStyleSheet(QStringLiteral("QGroupBox#sizeModeGroup { color: rgb(0, 0, 255); }"
                                       " QRadioButton, QLabel { color: black; }"));

  longestSideRadio = new QRadioButton(sizeModeGroup);
  widthHeightRadio = new QRadioButton(sizeModeGroup);
  oneFactorRadio = new QRadioButton(sizeModeGroup);
  twoFactorsRadio = new QRadioButton(sizeModeGroup);
  longestSideRadio->setObjectName(QStringLiteral("longestSideRadio"));
  widthHeightRadio->setObjectName(QStringLiteral("widthHeightRadio"));
  oneFactorRadio->setObjectName(QStringLiteral("oneFactorRadio"));
  twoFactorsRadio->setObjectName(QStringLiteral("twoFactorsRadio"));
  // The longest-side option is the default; arrangeBoxes enables and focuses its box when the
  // dialog is first shown.
  longestSideRadio->setChecked(true);
  longestSideEdit = newBox(sizeModeGroup, "longestSideEdit");
  widthEdit = newBox(sizeModeGroup, "widthEdit");
  heightEdit = newBox(sizeModeGroup, "heightEdit");
  factorEdit = newBox(sizeModeGroup, "factorEdit");
  widthFactorEdit = newBox(sizeModeGroup, "widthFactorEdit");
  heightFactorEdit = newBox(sizeModeGroup, "heightFactorEdit");

  auto* frameLayout = new QVBoxLayout(sizeModeGroup);
  frameLayout->setContentsMargins(12, 8, 8, 8);
  // Rows are added in kModes order, each with its own option, caption and boxes.
  for (const BatchSizeMode::Mode mode : kModes)
    frameLayout->addLayout(optionRow(this, option(mode), captionOf(mode), boxesOf(mode)));

  okButton = new QPushButton(QStringLiteral("确定"), this);
  giveUpButton = new QPushButton(QStringLiteral("放弃"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  giveUpButton->setObjectName(QStringLiteral("giveUpButton"));
  // Enter in a box is no "确定": only widthEdit and widthFactorEdit give it a meaning.
  okButton->setAutoDefault(false);
  giveUpButton->setAutoDefault(false);

  // This hidden label carries the dialog's answer: confirm sets it to "BAT" and giveUp clears it.
  answerLabel = new QLabel(QStringLiteral("标志签"), this);
  answerLabel->setObjectName(QStringLiteral("answerLabel"));
  answerLabel->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addSpacing(24);
  buttons->addWidget(giveUpButton);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 12);
  layout->addWidget(sizeModeGroup, 1);
  layout->addSpacing(6);
  layout->addLayout(buttons);

  connect(longestSideRadio, &QRadioButton::clicked, this, &BatchSizeDialog::chooseLongestSide);
  connect(widthHeightRadio, &QRadioButton::clicked, this, &BatchSizeDialog::chooseWidthHeight);
  connect(oneFactorRadio, &QRadioButton::clicked, this, &BatchSizeDialog::chooseOneFactor);
  connect(twoFactorsRadio, &QRadioButton::clicked, this, &BatchSizeDialog::chooseTwoFactors);
  connect(okButton, &QPushButton::clicked, this, &BatchSizeDialog::confirm);
  connect(giveUpButton, &QPushButton::clicked, this, &BatchSizeDialog::giveUp);
  // Only these two boxes are filtered for Enter, which moves focus on to their partner height box.
  widthEdit->installEventFilter(this);
  widthFactorEdit->installEventFilter(this);

  setFixedSize(twipsToPixelsX(5670), twipsToPixelsY(3990));
}

QRadioButton* BatchSizeDialog::option(BatchSizeMode::Mode mode) const {
  switch (mode) {
    case BatchSizeMode::LongestSide: return longestSideRadio;
    case BatchSizeMode::WidthHeight: return widthHeightRadio;
    case BatchSizeMode::OneFactor: return oneFactorRadio;
    case BatchSizeMode::TwoFactors: return twoFactorsRadio;
  }
  // Values outside the enum fall back to the first option, so callers always get a button.
  return longestSideRadio;
}

QList<QLineEdit*> BatchSizeDialog::boxesOf(BatchSizeMode::Mode mode) const {
  switch (mode) {
    case BatchSizeMode::LongestSide: return {longestSideEdit};
    case BatchSizeMode::WidthHeight: return {widthEdit, heightEdit};
    case BatchSizeMode::OneFactor: return {factorEdit};
    case BatchSizeMode::TwoFactors: return {widthFactorEdit, heightFactorEdit};
  }
  return {longestSideEdit};
}

BatchSizeMode::Mode BatchSizeDialog::selectedMode() const {
  for (const BatchSizeMode::Mode mode : kModes)
    if (option(mode)->isChecked()) return mode;
  // The first checked option in kModes wins; if none is checked, the longest-side mode is assumed.
  return BatchSizeMode::LongestSide;
}

// All six boxes are copied whatever the mode; mode says which of them matter.
BatchSizeMode BatchSizeDialog::sizeMode() const {
  BatchSizeMode m;
  m.mode = selectedMode();
  m.longSide = longestSideEdit->text();
  m.width = widthEdit->text();
  m.height = heightEdit->text();
  m.factor = factorEdit->text();
  m.widthFactor = widthFactorEdit->text();
  m.heightFactor = heightFactorEdit->text();
  return m;
}

// Deselecting and moving the cursor to the end makes typing append to the text instead of
// replacing a selection.
void BatchSizeDialog::focusAtEnd(QLineEdit* box) {
  box->setFocus();
  box->deselect();
  box->setCursorPosition(int(box->text().size()));
}

void BatchSizeDialog::arrangeBoxes() {
  PaintGradientRows(*this);
  // boxesOf returns at least one box for every mode, so first() always has an element; only that
  // box is enabled here, and the other boxes keep their state.
  QLineEdit* first = boxesOf(selectedMode()).first();
  first->setEnabled(true);
  focusAtEnd(first);
}

// This runs on every resize and show, so the gradient is repainted and focus returns to the
// selected mode's first box each time.
void BatchSizeDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  arrangeBoxes();
}

void BatchSizeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  arrangeBoxes();
}

void BatchSizeDialog::selectMode(BatchSizeMode::Mode mode) {
  option(mode)->setChecked(true);
  for (const BatchSizeMode::Mode other : kModes)
    for (QLineEdit* box : boxesOf(other)) box->setEnabled(other == mode);
  focusAtEnd(boxesOf(mode).first());
}

bool BatchSizeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == widthEdit || watched == widthFactorEdit)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Enter moves focus from a width box to its height box and is consumed, so it neither
      // inserts text nor reaches the buttons.
      focusAtEnd(watched == widthEdit ? heightEdit : heightFactorEdit);
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    // Objects without a "selects" property give a null pointer and fall through, and a disabled
    // option ignores the click.
    auto* target = qobject_cast<QRadioButton*>(watched->property("selects").value<QObject*>());
    if (target && target->isEnabled()) {
      target->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool BatchSizeDialog::boxAccepted(QLineEdit* box, bool pixels) {
  if (box->text().isEmpty()) {
    // An empty box just gets focus back, with no message.
    focusAtEnd(box);
    return false;
  }
  // A pixel count below one or a factor of zero or less would leave every
  // picture of the batch without a size, so they are refused here as well.
  const auto value = ResizeGeometry::parseNumber(box->text());
  // NaN and infinity are refused; a pixel box needs at least 1 and a factor box more than 0, so
  // "0.5" passes as a factor but is refused as a pixel count.
  const bool usable = value && std::isfinite(*value) && (pixels ? *value >= 1 : *value > 0);
  if (!usable) {
    dialogs().message(pixels ? QStringLiteral("像素值必须是整数！") : QStringLiteral("请输入 大于0 的小数 或者 整数！"),
                      QString::fromUtf8(kToolTitle), Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    focusAtEnd(box);
    return false;
  }
  return true;
}

void BatchSizeDialog::confirm() {
  const BatchSizeMode::Mode mode = selectedMode();
  const bool pixels = mode == BatchSizeMode::LongestSide || mode == BatchSizeMode::WidthHeight;
  // Boxes are checked in order, and the first one refused stops the check with focus left in it.
  for (QLineEdit* box : boxesOf(mode))
    if (!boxAccepted(box, pixels)) return;
  // The answer is written before done() so it is already set when exec() returns.
  answerLabel->setText(QStringLiteral("BAT"));
  QDialog::done(Accepted);
}

void BatchSizeDialog::giveUp() {
  answerLabel->clear();
  QDialog::done(Rejected);
}

// Escape and the close button go through giveUp, so they clear the answer just as 放弃 does.
void BatchSizeDialog::reject() { giveUp(); }

}  // namespace mh::snapscale
