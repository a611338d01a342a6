#include "FrmTJ.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "NamePrompt.h"
#include "common/Gradients.h"
#include "platform/DaoError.h"
#include "platform/Dialogs.h"

namespace mh {

namespace {

QLabel* tabLabel(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setFrameShape(QFrame::Box);
  label->setFont(QFont(QStringLiteral("宋体"), 12));
  label->setCursor(Qt::PointingHandCursor);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(90);
  return label;
}

}  // namespace

FrmTJ::FrmTJ(ConditionController& controller, SavedConditionStore store, NamePrompt& prompt, QWidget* parent)
    : QDialog(parent), controller_(controller), store_(std::move(store)), prompt_(prompt) {
  setWindowTitle(QStringLiteral("设定查询条件"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  buildControls();
  showPage(0);
  fillSavedList();
  showRows();
  // One size for every page and every number of conditions: a dialog that
  // grew as rows were ticked on moved its buttons away from the pointer and
  // no longer stood where it had been centred.
  setFixedSize(sizeHint());
}

void FrmTJ::buildControls() {
  auto* root = new QVBoxLayout(this);
  auto* tabs = new QHBoxLayout;
  lblA = tabLabel(QStringLiteral("设定条件"), this);
  lblC = tabLabel(QStringLiteral("快速指定"), this);
  lblB = tabLabel(QStringLiteral("清空条件"), this);
  for (QLabel* tab : {lblA, lblC, lblB}) {
    tab->installEventFilter(this);
    tabs->addWidget(tab);
  }
  tabs->addStretch();
  root->addLayout(tabs);

  pages = new QStackedWidget(this);
  root->addWidget(pages);

  // First page: the condition rows.
  auto* first = new QWidget(pages);
  first->setAutoFillBackground(true);
  first->setStyleSheet(QStringLiteral("background: white"));
  auto* rows = new QVBoxLayout(first);
  const QStringList fields = controller_.fieldCaptions();
  const QStringList ops = ConditionOperatorCaptions();
  QWidget* rowHost[3] = {};
  for (int k = 0; k < 3; ++k) {
    QWidget* host = k == 0 ? new QWidget(first) : new QFrame(first);
    rowHost[k] = host;
    auto* grid = new QGridLayout(host);
    int column = 0;
    if (k == 0) {
      grid->addWidget(new QLabel(QStringLiteral("■ 条件 1："), host), 1, column++);
    } else {
      andOption[k - 1] = new QRadioButton(QStringLiteral("并且"), host);
      orOption[k - 1] = new QRadioButton(QStringLiteral("或者"), host);
      auto* group = new QButtonGroup(host);
      group->addButton(andOption[k - 1]);
      group->addButton(orOption[k - 1]);
      grid->addWidget(andOption[k - 1], 1, column++);
      grid->addWidget(orOption[k - 1], 1, column++);
      connect(andOption[k - 1], &QRadioButton::toggled, this, [this, k](bool on) {
        if (!showing_ && on) controller_.setJoin(k, QueryJoin::And);
      });
      connect(orOption[k - 1], &QRadioButton::toggled, this, [this, k](bool on) {
        if (!showing_ && on) controller_.setJoin(k, QueryJoin::Or);
      });
    }
    fieldList[k] = new QComboBox(host);
    fieldList[k]->addItems(fields);
    operatorList[k] = new QComboBox(host);
    operatorList[k]->addItems(ops);
    valueBox[k] = new QLineEdit(host);
    hintLabel[k] = new QLabel(host);
    hintLabel[k]->setAlignment(Qt::AlignRight);
    // The hint follows the chosen field; the row keeps its width.
    hintLabel[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(hintLabel[k], 0, column + 2);
    grid->addWidget(fieldList[k], 1, column);
    grid->addWidget(operatorList[k], 1, column + 1);
    grid->addWidget(valueBox[k], 1, column + 2);
    connect(fieldList[k], &QComboBox::activated, this, [this, k](int position) {
      if (showing_) return;
      controller_.chooseField(k, position);
      hintLabel[k]->setText(controller_.hint(k));
    });
    connect(operatorList[k], &QComboBox::activated, this, [this, k](int index) {
      if (showing_) return;
      const std::optional<ConditionWarning> refused = controller_.chooseOperator(k, index);
      showing_ = true;
      operatorList[k]->setCurrentIndex(ConditionOperatorIndex(controller_.choices().parts[k].op));
      valueBox[k]->setText(controller_.choices().parts[k].value);
      showing_ = false;
      valueBox[k]->setFocus();
      valueBox[k]->setCursorPosition(valueBox[k]->text().size());
      if (refused) warn(*refused);
    });
    connect(valueBox[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
      if (!showing_) controller_.setValue(k, text);
    });
  }
  PicA = static_cast<QFrame*>(rowHost[1]);
  PicB = static_cast<QFrame*>(rowHost[2]);
  Check1 = new QCheckBox(QStringLiteral("条件 2："), first);
  Check2 = new QCheckBox(QStringLiteral("条件 3："), first);
  // A row not in use keeps its place: ticking one on moves nothing below it.
  for (QWidget* row : {static_cast<QWidget*>(PicA), static_cast<QWidget*>(PicB), static_cast<QWidget*>(Check2)}) {
    QSizePolicy keepPlace = row->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    row->setSizePolicy(keepPlace);
  }
  rows->addWidget(rowHost[0]);
  rows->addWidget(Check1);
  rows->addWidget(PicA);
  rows->addWidget(Check2);
  rows->addWidget(PicB);
  rows->addStretch();
  // Ticks are the user's clicks; showing a condition sets them without signals.
  connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setTicked(1, on);
    showRows();
  });
  connect(Check2, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setTicked(2, on);
    showRows();
  });
  pages->addWidget(first);

  // Second page: the condition that 确定 clears.
  auto* second = new QWidget(pages);
  auto* secondLayout = new QVBoxLayout(second);
  lblTJ = new QLabel(second);
  QFont struck(QStringLiteral("宋体"), 9);
  struck.setStrikeOut(true);
  lblTJ->setFont(struck);
  lblTJ->setWordWrap(true);
  lblTJ->setTextFormat(Qt::PlainText);
  secondLayout->addWidget(lblTJ);
  secondLayout->addStretch();
  pages->addWidget(second);

  // Third page: the saved conditions.
  auto* third = new QWidget(pages);
  auto* thirdLayout = new QHBoxLayout(third);
  List1 = new QListWidget(third);
  thirdLayout->addWidget(List1);
  auto* side = new QVBoxLayout;
  lblKS = new QLabel(third);
  lblKS->setWordWrap(true);
  lblKS->setTextFormat(Qt::PlainText);
  Command4 = new QPushButton(QStringLiteral("删除已选条件"), third);
  side->addWidget(lblKS);
  side->addStretch();
  side->addWidget(Command4);
  thirdLayout->addLayout(side);
  pages->addWidget(third);
  connect(List1, &QListWidget::itemClicked, this, [this] { pickSaved(); });
  connect(Command4, &QPushButton::clicked, this, [this] { deleteSaved(); });

  auto* buttons = new QHBoxLayout;
  Command3 = new QPushButton(QStringLiteral("保存以备后用"), this);
  Command1 = new QPushButton(QStringLiteral("确定"), this);
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);
  Command3->setAutoDefault(false);
  Command4->setAutoDefault(false);
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  root->addLayout(buttons);
  connect(Command3, &QPushButton::clicked, this, [this] { saveCurrent(); });
  connect(Command1, &QPushButton::clicked, this, [this] { confirm(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmTJ::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == lblA)
      showPage(0);
    else if (watched == lblC)
      showPage(2);
    else if (watched == lblB)
      clearPage();
  }
  return QDialog::eventFilter(watched, event);
}

void FrmTJ::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (pages->currentIndex() == 0) valueBox[0]->setFocus();
}

void FrmTJ::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(static_cast<QWidget&>(*this));
}

void FrmTJ::showPage(int page) {
  pages->setCurrentIndex(page);
  QLabel* const tabs[3] = {lblA, lblB, lblC};  // page order: rows, clearing, saved
  for (int i = 0; i < 3; ++i)
    tabs[i]->setStyleSheet(i == page ? QStringLiteral("color: blue") : QStringLiteral("color: black"));
  Command3->setVisible(page == 0);
  lblTJ->setText(controller_.inForce() ? controller_.inForceText() : QStringLiteral("您还没有设定任何条件！"));
}

void FrmTJ::showRows() {
  showing_ = true;
  const ConditionChoices& c = controller_.choices();
  for (int k = 0; k < 3; ++k) {
    const ConditionPart& p = c.parts[k];
    fieldList[k]->setCurrentIndex(p.block - 1);
    operatorList[k]->setCurrentIndex(ConditionOperatorIndex(p.op));
    valueBox[k]->setText(p.value);
    hintLabel[k]->setText(controller_.hint(k));
    if (k > 0) {
      andOption[k - 1]->setChecked(p.join == QueryJoin::And);
      orOption[k - 1]->setChecked(p.join == QueryJoin::Or);
    }
  }
  Check1->setChecked(controller_.ticked(1));
  Check2->setChecked(controller_.ticked(2));
  PicA->setVisible(controller_.ticked(1));
  Check2->setVisible(controller_.ticked(1));
  PicB->setVisible(controller_.ticked(2));
  showing_ = false;
}

void FrmTJ::warn(const ConditionWarning& w) {
  if (w.row >= 0 && valueBox[w.row]->isVisible()) valueBox[w.row]->setFocus();
  dialogs().message(w.text, w.title, Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
}

void FrmTJ::confirm() {
  switch (pages->currentIndex()) {
    case 0:
      if (const auto refused = controller_.validateAndBuild()) {
        warn(*refused);
        return;
      }
      accept();
      return;
    case 1:
      controller_.clearInForce();
      accept();
      return;
    default:
      if (!List1->currentItem() || !List1->currentItem()->isSelected()) {
        dialogs().message(QStringLiteral("请先点选一个预设的条件！"), QString(), Dialogs::Icon::Warning,
                          Dialogs::Buttons::Ok, this);
        return;
      }
      accept();
  }
}

void FrmTJ::clearPage() {
  // Showing this page puts the condition built from the rows in force.
  if (const auto refused = controller_.validateAndBuild()) {
    warn(*refused);
    return;
  }
  showPage(1);
}

void FrmTJ::fillSavedList() {
  List1->clear();
  lblKS->clear();
  try {
    List1->addItems(store_.names());
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("读取保存的条件时出错：") + e.description());
  }
}

void FrmTJ::pickSaved() {
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;
  const QString name = item->text();
  std::optional<SavedConditionRow> row;
  try {
    row = store_.load(name);
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("读取保存的条件时出错：") + e.description());
    return;
  }
  if (const auto refused = controller_.takeSaved(name, row)) {
    warn(*refused);
    List1->clearSelection();
    return;
  }
  showRows();
  lblKS->setText(controller_.inForceText());
}

void FrmTJ::deleteSaved() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || !item->isSelected()) {
    dialogs().message(QStringLiteral("没有选中欲删除的条件名！"), QString(), Dialogs::Icon::Warning,
                      Dialogs::Buttons::Ok, this);
    return;
  }
  const QString name = item->text();
  if (!dialogs().askYesNo(QStringLiteral("您真的要删除") + name + QStringLiteral("吗？"), QStringLiteral("请确认")))
    return;
  try {
    store_.remove(name);
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("删除条件时出错：") + e.description());
    return;
  }
  delete List1->takeItem(List1->row(item));
}

void FrmTJ::saveCurrent() {
  const QString name = prompt_.ask(
      QStringLiteral("您可以保存当前设定的条件供下次调用，请输入一个名字:\r\n") + controller_.currentText(), this);
  if (name.isEmpty()) return;
  try {
    store_.save(SavedRowOf(name, controller_.choices()));
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("保存条件时出错：") + e.description());
    return;
  }
  dialogs().info(QStringLiteral("【") + name + QStringLiteral("】条件设置成功，以后您可以方便地调用了！"),
                 QStringLiteral("恭喜"));
}

}  // namespace mh
