#include "ConditionDialog.h"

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
#include "common/CanvasFrameColour.h"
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

ConditionDialog::ConditionDialog(ConditionController& controller, SavedConditionStore store, NamePrompt& prompt, QWidget* parent)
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

void ConditionDialog::buildControls() {
  auto* root = new QVBoxLayout(this);
  auto* tabs = new QHBoxLayout;
  conditionsTab = tabLabel(QStringLiteral("设定条件"), this);
  savedTab = tabLabel(QStringLiteral("快速指定"), this);
  clearTab = tabLabel(QStringLiteral("清空条件"), this);
  for (QLabel* tab : {conditionsTab, savedTab, clearTab}) {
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
      andRadios[k - 1] = new QRadioButton(QStringLiteral("并且"), host);
      orRadios[k - 1] = new QRadioButton(QStringLiteral("或者"), host);
      auto* group = new QButtonGroup(host);
      group->addButton(andRadios[k - 1]);
      group->addButton(orRadios[k - 1]);
      grid->addWidget(andRadios[k - 1], 1, column++);
      grid->addWidget(orRadios[k - 1], 1, column++);
      connect(andRadios[k - 1], &QRadioButton::toggled, this, [this, k](bool on) {
        if (!showing_ && on) controller_.setJoin(k, QueryJoin::And);
      });
      connect(orRadios[k - 1], &QRadioButton::toggled, this, [this, k](bool on) {
        if (!showing_ && on) controller_.setJoin(k, QueryJoin::Or);
      });
    }
    fieldCombos[k] = new QComboBox(host);
    fieldCombos[k]->addItems(fields);
    operatorCombos[k] = new QComboBox(host);
    operatorCombos[k]->addItems(ops);
    valueEdits[k] = new QLineEdit(host);
    hintLabels[k] = new QLabel(host);
    hintLabels[k]->setAlignment(Qt::AlignRight);
    // The hint follows the chosen field; the row keeps its width.
    hintLabels[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Right-aligned over the value box, reaching as far left as the lists so
    // a long hint reads whole.
    grid->addWidget(hintLabels[k], 0, column, 1, 3);
    // Their own sheet: the page's white background would reach them too.
    for (QComboBox* list : {fieldCombos[k], operatorCombos[k]})
      list->setStyleSheet(QStringLiteral("QComboBox { background: %1; }").arg(CanvasFrameColour().name()));
    grid->addWidget(fieldCombos[k], 1, column);
    grid->addWidget(operatorCombos[k], 1, column + 1);
    grid->addWidget(valueEdits[k], 1, column + 2);
    connect(fieldCombos[k], &QComboBox::activated, this, [this, k](int position) {
      if (showing_) return;
      controller_.chooseField(k, position);
      hintLabels[k]->setText(controller_.hint(k));
    });
    connect(operatorCombos[k], &QComboBox::activated, this, [this, k](int index) {
      if (showing_) return;
      const std::optional<ConditionWarning> refused = controller_.chooseOperator(k, index);
      showing_ = true;
      operatorCombos[k]->setCurrentIndex(ConditionOperatorIndex(controller_.choices().parts[k].op));
      valueEdits[k]->setText(controller_.choices().parts[k].value);
      showing_ = false;
      valueEdits[k]->setFocus();
      valueEdits[k]->setCursorPosition(valueEdits[k]->text().size());
      if (refused) warn(*refused);
    });
    connect(valueEdits[k], &QLineEdit::textChanged, this, [this, k](const QString& text) {
      if (!showing_) controller_.setValue(k, text);
    });
  }
  secondConditionGroup = static_cast<QFrame*>(rowHost[1]);
  thirdConditionGroup = static_cast<QFrame*>(rowHost[2]);
  secondConditionCheckBox = new QCheckBox(QStringLiteral("条件 2："), first);
  thirdConditionCheckBox = new QCheckBox(QStringLiteral("条件 3："), first);
  // A row not in use keeps its place: ticking one on moves nothing below it.
  for (QWidget* row : {static_cast<QWidget*>(secondConditionGroup), static_cast<QWidget*>(thirdConditionGroup), static_cast<QWidget*>(thirdConditionCheckBox)}) {
    QSizePolicy keepPlace = row->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    row->setSizePolicy(keepPlace);
  }
  rows->addWidget(rowHost[0]);
  rows->addWidget(secondConditionCheckBox);
  rows->addWidget(secondConditionGroup);
  rows->addWidget(thirdConditionCheckBox);
  rows->addWidget(thirdConditionGroup);
  rows->addStretch();
  // Ticks are the user's clicks; showing a condition sets them without signals.
  connect(secondConditionCheckBox, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setTicked(1, on);
    showRows();
  });
  connect(thirdConditionCheckBox, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setTicked(2, on);
    showRows();
  });
  pages->addWidget(first);

  // Second page: the condition that 确定 clears.
  auto* second = new QWidget(pages);
  auto* secondLayout = new QVBoxLayout(second);
  clearedConditionLabel = new QLabel(second);
  QFont struck(QStringLiteral("宋体"), 9);
  struck.setStrikeOut(true);
  clearedConditionLabel->setFont(struck);
  clearedConditionLabel->setWordWrap(true);
  clearedConditionLabel->setTextFormat(Qt::PlainText);
  secondLayout->addWidget(clearedConditionLabel);
  secondLayout->addStretch();
  pages->addWidget(second);

  // Third page: the saved conditions.
  auto* third = new QWidget(pages);
  auto* thirdLayout = new QHBoxLayout(third);
  savedConditionList = new QListWidget(third);
  thirdLayout->addWidget(savedConditionList);
  auto* side = new QVBoxLayout;
  savedConditionLabel = new QLabel(third);
  savedConditionLabel->setWordWrap(true);
  savedConditionLabel->setTextFormat(Qt::PlainText);
  deleteSavedButton = new QPushButton(QStringLiteral("删除已选条件"), third);
  side->addWidget(savedConditionLabel);
  side->addStretch();
  side->addWidget(deleteSavedButton);
  thirdLayout->addLayout(side);
  pages->addWidget(third);
  connect(savedConditionList, &QListWidget::itemClicked, this, [this] { pickSaved(); });
  connect(deleteSavedButton, &QPushButton::clicked, this, [this] { deleteSaved(); });

  auto* buttons = new QHBoxLayout;
  saveForLaterButton = new QPushButton(QStringLiteral("保存以备后用"), this);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  abandonButton = new QPushButton(QStringLiteral("放弃"), this);
  okButton->setAutoDefault(false);
  abandonButton->setAutoDefault(false);
  saveForLaterButton->setAutoDefault(false);
  deleteSavedButton->setAutoDefault(false);
  buttons->addWidget(saveForLaterButton);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(abandonButton);
  root->addLayout(buttons);
  connect(saveForLaterButton, &QPushButton::clicked, this, [this] { saveCurrent(); });
  connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
  connect(abandonButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConditionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == conditionsTab)
      showPage(0);
    else if (watched == savedTab)
      showPage(2);
    else if (watched == clearTab)
      clearPage();
  }
  return QDialog::eventFilter(watched, event);
}

void ConditionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (pages->currentIndex() == 0) valueEdits[0]->setFocus();
}

void ConditionDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(static_cast<QWidget&>(*this));
}

void ConditionDialog::showPage(int page) {
  pages->setCurrentIndex(page);
  QLabel* const tabs[3] = {conditionsTab, clearTab, savedTab};  // page order: rows, clearing, saved
  for (int i = 0; i < 3; ++i)
    tabs[i]->setStyleSheet(i == page ? QStringLiteral("color: blue") : QStringLiteral("color: black"));
  saveForLaterButton->setVisible(page == 0);
  clearedConditionLabel->setText(controller_.inForce() ? controller_.inForceText() : QStringLiteral("您还没有设定任何条件！"));
}

void ConditionDialog::showRows() {
  showing_ = true;
  const ConditionChoices& c = controller_.choices();
  for (int k = 0; k < 3; ++k) {
    const ConditionPart& p = c.parts[k];
    fieldCombos[k]->setCurrentIndex(p.block - 1);
    operatorCombos[k]->setCurrentIndex(ConditionOperatorIndex(p.op));
    valueEdits[k]->setText(p.value);
    hintLabels[k]->setText(controller_.hint(k));
    if (k > 0) {
      andRadios[k - 1]->setChecked(p.join == QueryJoin::And);
      orRadios[k - 1]->setChecked(p.join == QueryJoin::Or);
    }
  }
  secondConditionCheckBox->setChecked(controller_.ticked(1));
  thirdConditionCheckBox->setChecked(controller_.ticked(2));
  secondConditionGroup->setVisible(controller_.ticked(1));
  thirdConditionCheckBox->setVisible(controller_.ticked(1));
  thirdConditionGroup->setVisible(controller_.ticked(2));
  showing_ = false;
}

void ConditionDialog::warn(const ConditionWarning& w) {
  if (w.row >= 0 && valueEdits[w.row]->isVisible()) valueEdits[w.row]->setFocus();
  dialogs().message(w.text, w.title, Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
}

void ConditionDialog::confirm() {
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
      if (!savedConditionList->currentItem() || !savedConditionList->currentItem()->isSelected()) {
        dialogs().message(QStringLiteral("请先点选一个预设的条件！"), QString(), Dialogs::Icon::Warning,
                          Dialogs::Buttons::Ok, this);
        return;
      }
      accept();
  }
}

void ConditionDialog::clearPage() {
  // Showing this page puts the condition built from the rows in force: rows
  // that make none (an empty number) are refused here as by 确定, and 放弃
  // is the way out without a condition.
  if (const auto refused = controller_.validateAndBuild()) {
    warn(*refused);
    return;
  }
  showPage(1);
}

void ConditionDialog::fillSavedList() {
  savedConditionList->clear();
  savedConditionLabel->clear();
  try {
    savedConditionList->addItems(store_.names());
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("读取保存的条件时出错：") + e.description());
  }
}

void ConditionDialog::pickSaved() {
  QListWidgetItem* item = savedConditionList->currentItem();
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
    savedConditionList->clearSelection();
    return;
  }
  showRows();
  savedConditionLabel->setText(controller_.inForceText());
}

void ConditionDialog::deleteSaved() {
  QListWidgetItem* item = savedConditionList->currentItem();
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
  delete savedConditionList->takeItem(savedConditionList->row(item));
}

void ConditionDialog::saveCurrent() {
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
