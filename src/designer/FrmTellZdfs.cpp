/*
 * Builds the formula-source dialog for a prepared FormulaSourceController and keeps the widgets in
 * step with it. Every user action is passed to the controller: a radio choice, a typed source, a
 * clicked block, a rounding pick, 确定 or 以后再说. After each action showState reads the controller
 * again and sets each widget from it. The radios of both frames send the same indexes from 0, and
 * the controller reads them against the frame its mode shows. 确定 closes the dialog only when
 * confirm returns no message; otherwise a stop or warning box shows and the dialog stays open.
 */
#include "FrmTellZdfs.h"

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

namespace mh {

FrmTellZdfs::FrmTellZdfs(FormulaSourceController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), c_(controller) {
  setObjectName(QStringLiteral("FrmTellZdfs"));
  setWindowTitle(c_.caption());
  auto* layout = new QVBoxLayout(this);
  lblZ1 = new QLabel(c_.explanation(), this);
  lblZ1->setWordWrap(true);
  layout->addWidget(lblZ1);
  auto* sourceRow = new QHBoxLayout;
  sourceRow->addWidget(new QLabel(QString::number(c_.blockNumber()), this));
  sourceRow->addWidget(new QLabel(QStringLiteral("="), this));
  TxtAdd = new QLineEdit(this);
  sourceRow->addWidget(TxtAdd, 1);
  layout->addLayout(sourceRow);
  layout->addWidget(new QLabel(QStringLiteral("现在，请指定其引用来源："), this));
  List1 = new QListWidget(this);
  List1->addItems(c_.blockList());
  layout->addWidget(List1);

  F2 = new QGroupBox(QStringLiteral("来源于单一字块"), this);
  auto* f2 = new QVBoxLayout(F2);
  const char* const single[4] = {"A-将自身进行转换", "1-将其他字块转换",
                                 "2-将其他字块简单计算，如【字块3】加63后除100，输入为(3+'63')/'100'",
                                 "3-直接等于其他字块，不转换"};
  for (int k = 0; k < 4; ++k) {
    Op2[k] = new QRadioButton(QString::fromUtf8(single[k]), F2);
    f2->addWidget(Op2[k]);
    // Each radio click goes to the controller, and the whole dialog is redrawn because the choice
    // can change the source box and the rounding box.
    connect(Op2[k], &QRadioButton::clicked, this, [this, k] {
      c_.chooseOption(k);
      showState();
    });
  }
  F3 = new QGroupBox(QStringLiteral("来源于多字块"), this);
  auto* f3 = new QVBoxLayout(F3);
  const char* const multi[3] = {
      "1.字符拼接，适用于不同字块组合成一个的情况。如字块n欲引用字块3、12、5且中间加上字母M，则请输入=3~'M'~12~'M'~5",
      "2.日期拼接，适用于将分属不同字块的年月日组合的情况。如字块n欲引用字块3、12、5，则请输入=3/12/5",
      "3.四则混合运算，适用于本身要显示数字的情况。如数字字块n欲引用字块(2+4)之和再乘以字块7后加数字58，则请输入=(2+4)*7+'58'"};
  for (int k = 0; k < 3; ++k) {
    Op3[k] = new QRadioButton(QString::fromUtf8(multi[k]), F3);
    f3->addWidget(Op3[k]);
    connect(Op3[k], &QRadioButton::clicked, this, [this, k] {
      c_.chooseOption(k);
      showState();
    });
  }
  f3->addWidget(new QLabel(QStringLiteral("注：双撇点''之间的部分将原样不动地显示"), F3));
  layout->addWidget(F2);
  layout->addWidget(F3);
  ComboXSW = new QComboBox(this);
  ComboXSW->addItems(FormulaSourceController::RoundingItems());
  layout->addWidget(ComboXSW);
  layout->addWidget(new QLabel(
      QStringLiteral("如不想每次保存时出现此对话，请点主界面“保存”按钮右侧的下三角。"), this));
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
  auto* later = new QPushButton(QStringLiteral("以后再说"), this);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(later);
  layout->addLayout(buttons);

  // textEdited fires only for the user's typing, so the setText call in showState is not fed back
  // into the controller.
  connect(TxtAdd, &QLineEdit::textEdited, this, [this](const QString& text) { c_.setSource(text); });
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // List rows start at 0 and blocks at 1, so a click on the fifth row passes block 5.
    const QString warning = c_.clickBlock(List1->row(item) + 1);
    showState();
    if (!warning.isEmpty()) dialogs().warn(warning);
    TxtAdd->setFocus();
    // The caret goes to the end of the source, so typing continues after whatever the click left
    // there.
    TxtAdd->setCursorPosition(TxtAdd->text().size());
  });
  connect(ComboXSW, &QComboBox::activated, this, [this](int position) { c_.chooseRounding(position); });
  connect(ok, &QPushButton::clicked, this, [this] {
    bool stop = false;
    const QString problem = c_.confirm(&stop);
    if (problem.isEmpty()) {
      accept();
      return;
    }
    if (stop) dialogs().error(problem);
    else dialogs().warn(problem);
    TxtAdd->setFocus();
  });
  connect(later, &QPushButton::clicked, this, [this] {
    // The postponement is recorded before reject, so a caller that reads postponed() after exec
    // sees it.
    c_.postpone();
    reject();
  });
  showState();
  TxtAdd->setFocus();
}

void FrmTellZdfs::showState() {
  F2->setVisible(!c_.multiSource());
  F3->setVisible(c_.multiSource());
  for (int k = 0; k < 4; ++k) {
    Op2[k]->setVisible(c_.optionVisible(k));
    // Blocking signals keeps these checks, which the program sets, from reaching listeners as if
    // they were the user's choices.
    const QSignalBlocker quiet(Op2[k]);
    Op2[k]->setChecked(!c_.multiSource() && c_.option() == k);
  }
  for (int k = 0; k < 3; ++k) {
    const QSignalBlocker quiet(Op3[k]);
    Op3[k]->setChecked(c_.multiSource() && c_.option() == k);
  }
  TxtAdd->setText(c_.source());
  TxtAdd->setEnabled(c_.sourceEditable());
  // A selection of -1 means no row; the selection is cleared as well so that no row stays
  // highlighted.
  List1->setCurrentRow(c_.listSelection());
  if (c_.listSelection() < 0) List1->clearSelection();
  ComboXSW->setVisible(c_.roundingVisible());
  // Position -1 leaves the rounding box showing no item.
  ComboXSW->setCurrentIndex(c_.roundingPosition());
}

}  // namespace mh
