// The formula-source dialog: a thin view over FormulaSourceController.
#include "FormulaSourceDialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "FormulaSourceController.h"
#include "platform/Dialogs.h"
#include "platform/DialogPlacement.h"

namespace mh {

// Reads caption, explanation, block number and block list once, so the controller must already be
// prepared. It then wires each user action to the controller and ends with showState so the
// widgets mirror it.
FormulaSourceDialog::FormulaSourceDialog(FormulaSourceController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), c_(controller) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("FormulaSourceDialog"));
  setWindowTitle(c_.caption());
  auto* layout = new QVBoxLayout(this);
  // A fixed dialog: its size is the layout's, and the window manager is told
  // so (equal least and greatest size).
  layout->setSizeConstraint(QLayout::SetFixedSize);
  explanationLabel = new QLabel(c_.explanation(), this);
  explanationLabel->setWordWrap(true);
  layout->addWidget(explanationLabel);
  auto* sourceRow = new QHBoxLayout;
  // The source row reads like "5 = …": the number of the block being defined, then the typed
  // source.
  sourceRow->addWidget(new QLabel(QString::number(c_.blockNumber()), this));
  sourceRow->addWidget(new QLabel(QStringLiteral("="), this));
  sourceEdit = new QLineEdit(this);
  sourceRow->addWidget(sourceEdit, 1);
  layout->addLayout(sourceRow);
  layout->addWidget(new QLabel(QStringLiteral("现在，请指定其引用来源："), this));
  blockList = new QListWidget(this);
  blockList->addItems(c_.blockList());
  layout->addWidget(blockList);

  singleSourceGroup = new QGroupBox(QStringLiteral("来源于单一字块"), this);
  auto* f2 = new QVBoxLayout(singleSourceGroup);
  // Radio k is option k of the single-source frame (0..3); the controller decides through
  // optionVisible which of them are shown.
  const char* const single[4] = {"A-将自身进行转换", "1-将其他字块转换",
                                 "2-将其他字块简单计算，如【字块3】加63后除100，输入为(3+'63')/'100'",
                                 "3-直接等于其他字块，不转换"};
  for (int k = 0; k < 4; ++k) {
    singleSourceRadios[k] = new QRadioButton(QString::fromUtf8(single[k]), singleSourceGroup);
    f2->addWidget(singleSourceRadios[k]);
    // clicked fires only on a user's click, never on setChecked, so the checks set in showState
    // never come back here as choices.
    connect(singleSourceRadios[k], &QRadioButton::clicked, this, [this, k] { chooseOption(k); });
  }
  multiSourceGroup = new QGroupBox(QStringLiteral("来源于多字块"), this);
  auto* f3 = new QVBoxLayout(multiSourceGroup);
  const char* const multi[3] = {
      "1.字符拼接，适用于不同字块组合成一个的情况。如字块n欲引用字块3、12、5且中间加上字母M，则请输入=3~'M'~12~'M'~5",
      "2.日期拼接，适用于将分属不同字块的年月日组合的情况。如字块n欲引用字块3、12、5，则请输入=3/12/5",
      "3.四则混合运算，适用于本身要显示数字的情况。如数字字块n欲引用字块(2+4)之和再乘以字块7后加数字58，则请输入=(2+4)*7+'58'"};
  // The multi-source frame uses the same indexes 0..2; the controller reads k against whichever
  // frame multiSource selects.
  for (int k = 0; k < 3; ++k) {
    multiSourceRadios[k] = new QRadioButton(QString::fromUtf8(multi[k]), multiSourceGroup);
    f3->addWidget(multiSourceRadios[k]);
    connect(multiSourceRadios[k], &QRadioButton::clicked, this, [this, k] { chooseOption(k); });
  }
  f3->addWidget(new QLabel(QStringLiteral("注：双撇点''之间的部分将原样不动地显示"), multiSourceGroup));
  layout->addWidget(singleSourceGroup);
  layout->addWidget(multiSourceGroup);
  roundingCombo = new QComboBox(this);
  roundingCombo->addItems(FormulaSourceController::roundingItems());
  // Its room is kept while it is hidden, so the dialog keeps one size when a
  // calculation option shows it.
  QSizePolicy roundingRoom = roundingCombo->sizePolicy();
  roundingRoom.setRetainSizeWhenHidden(true);
  roundingCombo->setSizePolicy(roundingRoom);
  layout->addWidget(roundingCombo);
  layout->addWidget(new QLabel(
      QStringLiteral("如不想每次保存时出现此对话，请点主界面“保存”按钮右侧的下三角。"), this));
  auto* buttons = new QHBoxLayout;
  okButton = new QPushButton(QStringLiteral("确定(&O)"), this);
  laterButton = new QPushButton(QStringLiteral("以后再说"), this);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(laterButton);
  layout->addLayout(buttons);

  // The handler listens to textEdited rather than textChanged, so the setText call in showState
  // does not echo back into the controller.
  connect(sourceEdit, &QLineEdit::textEdited, this, [this](const QString& text) { c_.setSource(text); });
  connect(blockList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // List rows start at 0 and blocks at 1, so a click on the third row passes block 3.
    const QString warning = c_.clickBlock(blockList->row(item) + 1);
    // The state is redrawn before any warning box opens, so the box appears over the updated
    // source and selection.
    showState();
    if (!warning.isEmpty()) dialogs().warn(warning);
    sourceEdit->setFocus();
    // Focus returns to the source box with the caret at its end, ready for the next typed
    // character.
    sourceEdit->setCursorPosition(sourceEdit->text().size());
  });
  connect(roundingCombo, &QComboBox::activated, this, [this](int position) { c_.chooseRounding(position); });
  connect(okButton, &QPushButton::clicked, this, [this] {
    bool stop = false;
    // An empty message means the controller accepted the choice and code() holds the result; any
    // other message keeps the dialog open.
    const QString problem = c_.confirm(&stop);
    if (problem.isEmpty()) {
      accept();
      return;
    }
    // stop picks the error box instead of the warning box.
    if (stop) dialogs().error(problem);
    else dialogs().warn(problem);
    sourceEdit->setFocus();
  });
  connect(laterButton, &QPushButton::clicked, this, [this] {
    // postpone is recorded before reject, so a caller that reads postponed() after exec sees it.
    c_.postpone();
    reject();
  });
  showState();
  sourceEdit->setFocus();
}

// Forwards option k and then redraws, since showState reads the source text, its enabled state and
// the rounding box again after the choice.
void FormulaSourceDialog::chooseOption(int option) {
  c_.chooseOption(option);
  showState();
  // An option that asks for a source hands the emptied box the typing.
  if (sourceEdit->isEnabled()) sourceEdit->setFocus();
}

void FormulaSourceDialog::showState() {
  // Exactly one frame shows: the single-source frame unless the block's mode is block composition.
  singleSourceGroup->setVisible(!c_.multiSource());
  multiSourceGroup->setVisible(c_.multiSource());
  for (int k = 0; k < 4; ++k) {
    singleSourceRadios[k]->setVisible(c_.optionVisible(k));
    // Signals are blocked while the checks are set, so these changes made by the program reach no
    // listener as if the user had made them.
    const QSignalBlocker quiet(singleSourceRadios[k]);
    singleSourceRadios[k]->setChecked(!c_.multiSource() && c_.option() == k);
  }
  for (int k = 0; k < 3; ++k) {
    const QSignalBlocker quiet(multiSourceRadios[k]);
    multiSourceRadios[k]->setChecked(c_.multiSource() && c_.option() == k);
  }
  sourceEdit->setText(c_.source());
  sourceEdit->setEnabled(c_.sourceEditable());
  // A row of -1 means none, and the explicit clear makes sure no row stays highlighted.
  blockList->setCurrentRow(c_.listSelection());
  if (c_.listSelection() < 0) blockList->clearSelection();
  roundingCombo->setVisible(c_.roundingVisible());
  // Index -1 leaves the combo box showing no item.
  roundingCombo->setCurrentIndex(c_.roundingPosition());
}

}  // namespace mh
