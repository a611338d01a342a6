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

#include "ToolGlobals.h"
#include "common/Gradients.h"
#include "common/Units.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {
namespace {

// Each option's caption leaves a run of blanks wherever one of its boxes sits.
const char* const kCaptions[4] = {
    "指定宽和高中较长的边为                像素",
    "指定宽为           像素、高为          像素",
    "宽和高同时缩放              倍,如0.5或2或3.2等",
    "指定宽缩放           倍、高缩放          倍",
};

// One option row: the option with the caption's first part, then for each
// run of blanks a box as wide as those blanks in the caption font (a blank
// is half a Chinese character there) and the text that follows it. The
// texts are labels that select the option when clicked, as the caption does.
QHBoxLayout* optionRow(QWidget* owner, QRadioButton* option, const char* caption, const QList<QLineEdit*>& boxes) {
  const QString text = QString::fromUtf8(caption);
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
  row->setSpacing(0);
  option->setText(parts.value(0));
  row->addWidget(option);
  const int blank = option->fontMetrics().horizontalAdvance(QChar(0x5BBD)) / 2;
  for (int i = 0; i < boxes.size() && i < gapLengths.size(); ++i) {
    boxes[i]->setFixedWidth(gapLengths[i] * blank);
    boxes[i]->setAlignment(Qt::AlignCenter);
    row->addWidget(boxes[i]);
    auto* after = new QLabel(parts.value(i + 1), owner);
    after->setObjectName(option->objectName() + QStringLiteral("_caption") + QString::number(i + 1));
    after->installEventFilter(owner);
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

  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  QFont frameFont = Frame1->font();
  frameFont.setPointSizeF(10.5);
  Frame1->setFont(frameFont);
  // Only the frame's caption is blue; the options keep the usual text colour.
  Frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: rgb(0, 0, 255); }"
                                       " QRadioButton, QLabel { color: black; }"));

  Option1 = new QRadioButton(Frame1);
  Option2 = new QRadioButton(Frame1);
  Option3 = new QRadioButton(Frame1);
  Option4 = new QRadioButton(Frame1);
  Option1->setObjectName(QStringLiteral("Option1"));
  Option2->setObjectName(QStringLiteral("Option2"));
  Option3->setObjectName(QStringLiteral("Option3"));
  Option4->setObjectName(QStringLiteral("Option4"));
  Option1->setChecked(true);
  Text1 = newBox(Frame1, "Text1");
  Text2 = newBox(Frame1, "Text2");
  Text3 = newBox(Frame1, "Text3");
  Text4 = newBox(Frame1, "Text4");
  Text5 = newBox(Frame1, "Text5");
  Text6 = newBox(Frame1, "Text6");

  auto* frameLayout = new QVBoxLayout(Frame1);
  frameLayout->setContentsMargins(12, 8, 8, 8);
  frameLayout->addLayout(optionRow(this, Option1, kCaptions[0], {Text1}));
  frameLayout->addLayout(optionRow(this, Option2, kCaptions[1], {Text2, Text3}));
  frameLayout->addLayout(optionRow(this, Option3, kCaptions[2], {Text4}));
  frameLayout->addLayout(optionRow(this, Option4, kCaptions[3], {Text5, Text6}));

  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2->setObjectName(QStringLiteral("Command2"));
  // Enter in a box is no "确定": only Text2 and Text5 give it a meaning.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  lbltip = new QLabel(QStringLiteral("标志签"), this);
  lbltip->setObjectName(QStringLiteral("lbltip"));
  lbltip->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addSpacing(24);
  buttons->addWidget(Command2);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 12);
  layout->addWidget(Frame1, 1);
  layout->addSpacing(6);
  layout->addLayout(buttons);

  connect(Option1, &QRadioButton::clicked, this, &BatchSizeDialog::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &BatchSizeDialog::Option2_Click);
  connect(Option3, &QRadioButton::clicked, this, &BatchSizeDialog::Option3_Click);
  connect(Option4, &QRadioButton::clicked, this, &BatchSizeDialog::Option4_Click);
  connect(Command1, &QPushButton::clicked, this, &BatchSizeDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &BatchSizeDialog::Command2_Click);
  Text2->installEventFilter(this);
  Text5->installEventFilter(this);

  setFixedSize(twipsToPixelsX(5670), twipsToPixelsY(3990));
}

QRadioButton* BatchSizeDialog::option(int mode) const {
  switch (mode) {
    case 2: return Option2;
    case 3: return Option3;
    case 4: return Option4;
    default: return Option1;
  }
}

QList<QLineEdit*> BatchSizeDialog::boxesOf(int mode) const {
  switch (mode) {
    case 2: return {Text2, Text3};
    case 3: return {Text4};
    case 4: return {Text5, Text6};
    default: return {Text1};
  }
}

int BatchSizeDialog::selectedMode() const {
  for (int mode = 1; mode <= 4; ++mode)
    if (option(mode)->isChecked()) return mode;
  return 1;
}

BatchSizeMode BatchSizeDialog::sizeMode() const {
  BatchSizeMode m;
  m.mode = selectedMode();
  m.longSide = Text1->text();
  m.width = Text2->text();
  m.height = Text3->text();
  m.factor = Text4->text();
  m.widthFactor = Text5->text();
  m.heightFactor = Text6->text();
  return m;
}

void BatchSizeDialog::focusAtEnd(QLineEdit* box) {
  box->setFocus();
  box->deselect();
  box->setCursorPosition(int(box->text().size()));
}

void BatchSizeDialog::Form_Resize() {
  PaintGradientRows(*this);
  QLineEdit* first = boxesOf(selectedMode()).first();
  first->setEnabled(true);
  focusAtEnd(first);
}

void BatchSizeDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

void BatchSizeDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Resize();
}

void BatchSizeDialog::optionClick(int mode) {
  option(mode)->setChecked(true);
  for (int other = 1; other <= 4; ++other)
    for (QLineEdit* box : boxesOf(other)) box->setEnabled(other == mode);
  focusAtEnd(boxesOf(mode).first());
}

bool BatchSizeDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == Text2 || watched == Text5)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusAtEnd(watched == Text2 ? Text3 : Text6);
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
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
    focusAtEnd(box);
    return false;
  }
  // A pixel count below one or a factor of zero or less would leave every
  // picture of the batch without a size, so they are refused here as well.
  const auto value = ResizeGeometry::parseNumber(box->text());
  const bool usable = value && std::isfinite(*value) && (pixels ? *value >= 1 : *value > 0);
  if (!usable) {
    dialogs().message(pixels ? QStringLiteral("像素值必须是整数！") : QStringLiteral("请输入 大于0 的小数 或者 整数！"),
                      QString::fromUtf8(kToolTitle), Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
    focusAtEnd(box);
    return false;
  }
  return true;
}

void BatchSizeDialog::Command1_Click() {
  const int mode = selectedMode();
  const bool pixels = mode == BatchSizeMode::LongestSide || mode == BatchSizeMode::WidthHeight;
  for (QLineEdit* box : boxesOf(mode))
    if (!boxAccepted(box, pixels)) return;
  lbltip->setText(QStringLiteral("BAT"));
  QDialog::done(Accepted);
}

void BatchSizeDialog::Command2_Click() {
  lbltip->clear();
  QDialog::done(Rejected);
}

void BatchSizeDialog::reject() { Command2_Click(); }

}  // namespace mh::snapscale
