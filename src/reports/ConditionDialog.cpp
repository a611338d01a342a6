// The dialog 设定查询条件: three pages behind tab labels (the condition rows, clearing, the saved conditions), a view over
// ConditionController.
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

// The label has no click signal of its own; the dialog installs itself as the label's event filter
// and turns a mouse release on it into a page change.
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

// The order matters: buildControls creates every widget, showPage then colours the tabs and fills
// the struck-out label, fillSavedList reads the names from the store, and showRows copies into the
// controls whatever the controller already holds.
ConditionDialog::ConditionDialog(ConditionController& controller, SavedConditionStore store, NamePrompt& prompt, QWidget* parent)
    : QDialog(parent), controller_(controller), store_(std::move(store)), prompt_(prompt) {
  setWindowTitle(QStringLiteral("设定查询条件"));
  // The icon comes from the parent's top-level window; without a parent the dialog keeps the
  // default icon.
  if (parent) setWindowIcon(parent->window()->windowIcon());
  buildControls();
  showPage(Page::Rows);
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
  // The object name is what the #conditionRowsPage selector below matches; without it the white
  // background would not apply.
  first->setObjectName(QStringLiteral("conditionRowsPage"));
  first->setAutoFillBackground(true);
  // The page alone, its controls standing on it: a sheet for all of them
  // would reach the menus their boxes open too.
  first->setStyleSheet(QStringLiteral("#conditionRowsPage { background: white; }"));
  auto* rows = new QVBoxLayout(first);
  const QStringList fields = controller_.fieldCaptions();
  const QStringList ops = ConditionOperatorCaptions();
  QWidget* firstRowHost = nullptr;
  // k is the controller's row number (0..2); it indexes choices().parts and the hints, and every
  // handler below passes it on.
  for (const ConditionRow which : kConditionRows) {
    const int k = ConditionRowNumber(which);
    RowControls& r = rowToBuild(which);
    // The first row is always in use; the other two are frames that show
    // when their row is ticked on.
    QWidget* host = nullptr;
    // The assignment stores each frame in its member as well as in host, so showRows can later
    // show or hide it.
    if (which == ConditionRow::First)
      host = firstRowHost = new QWidget(first);
    else
      host = (which == ConditionRow::Second ? secondConditionGroup : thirdConditionGroup) = new QFrame(first);
    auto* grid = new QGridLayout(host);
    int column = 0;
    if (which == ConditionRow::First) {
      // Column ends at 1 on the first row (its label) and at 2 on the others (the two radio
      // buttons), so field, operator and value sit after whatever the row starts with.
      grid->addWidget(new QLabel(QStringLiteral("■ 条件 1："), host), 1, column++);
    } else {
      r.andRadio = new QRadioButton(QStringLiteral("并且"), host);
      r.orRadio = new QRadioButton(QStringLiteral("或者"), host);
      // The group makes the two radio buttons exclusive within this row only.
      auto* buttons = new QButtonGroup(host);
      buttons->addButton(r.andRadio);
      buttons->addButton(r.orRadio);
      grid->addWidget(r.andRadio, 1, column++);
      grid->addWidget(r.orRadio, 1, column++);
      // toggled also fires for the button being switched off; only the one switched on calls
      // setJoin, so a change from 并且 to 或者 makes a single call.
      connect(r.andRadio, &QRadioButton::toggled, this, [this, k](bool on) {
        if (!showing_ && on) controller_.setJoin(k, QueryJoin::And);
      });
      connect(r.orRadio, &QRadioButton::toggled, this, [this, k](bool on) {
        if (!showing_ && on) controller_.setJoin(k, QueryJoin::Or);
      });
    }
    // fieldCaptions holds one entry per block in block order, so list position p stands for block
    // p + 1.
    r.field = new QComboBox(host);
    r.field->addItems(fields);
    r.op = new QComboBox(host);
    r.op->addItems(ops);
    r.value = new QLineEdit(host);
    r.hint = new QLabel(host);
    r.hint->setAlignment(Qt::AlignRight);
    // The hint follows the chosen field; the row keeps its width.
    r.hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Right-aligned over the value box, reaching as far left as the lists so
    // a long hint reads whole.
    grid->addWidget(r.hint, 0, column, 1, 3);
    // The lists in the colour of the canvas frame, on the white page.
    for (QComboBox* list : {r.field, r.op})
      list->setStyleSheet(QStringLiteral("QComboBox { background: %1; }").arg(CanvasFrameColour().name()));
    grid->addWidget(r.field, 1, column);
    grid->addWidget(r.op, 1, column + 1);
    grid->addWidget(r.value, 1, column + 2);
    // chooseField may change the row's hint, so the label is read back from the controller after
    // each choice.
    connect(r.field, &QComboBox::activated, this, [this, which, k](int position) {
      if (showing_) return;
      controller_.chooseField(k, position);
      row(which).hint->setText(controller_.hint(k));
    });
    // The controller may have put the operator back to 等于 or appended "*" to the value (e.g. "abc"
    // becomes "abc*"), so both controls are reloaded from it under showing_; otherwise the setText
    // would send the value straight back through textChanged.
    connect(r.op, &QComboBox::activated, this, [this, which, k](int index) {
      if (showing_) return;
      const RowControls& r = row(which);
      const std::optional<ConditionWarning> refused = controller_.chooseOperator(k, index);
      showing_ = true;
      r.op->setCurrentIndex(ConditionOperatorIndex(controller_.choices().parts[k].op));
      r.value->setText(controller_.choices().parts[k].value);
      showing_ = false;
      r.value->setFocus();
      // The cursor goes to the end so typing continues after an appended "*".
      r.value->setCursorPosition(r.value->text().size());
      // The warning comes last; warn moves the focus to the refused row's box before the message
      // box opens.
      if (refused) warn(*refused);
    });
    // textChanged also fires for setText from code; the showing_ guard keeps showRows from writing
    // values back into the controller.
    connect(r.value, &QLineEdit::textChanged, this, [this, k](const QString& text) {
      if (!showing_) controller_.setValue(k, text);
    });
  }
  // The check boxes sit on the page, not in the frames, so the second one stays visible while its
  // frame is hidden.
  secondConditionCheckBox = new QCheckBox(QStringLiteral("条件 2："), first);
  thirdConditionCheckBox = new QCheckBox(QStringLiteral("条件 3："), first);
  // A row not in use keeps its place: ticking one on moves nothing below it.
  for (QWidget* row : {static_cast<QWidget*>(secondConditionGroup), static_cast<QWidget*>(thirdConditionGroup), static_cast<QWidget*>(thirdConditionCheckBox)}) {
    QSizePolicy keepPlace = row->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    row->setSizePolicy(keepPlace);
  }
  rows->addWidget(firstRowHost);
  rows->addWidget(secondConditionCheckBox);
  rows->addWidget(secondConditionGroup);
  rows->addWidget(thirdConditionCheckBox);
  rows->addWidget(thirdConditionGroup);
  rows->addStretch();
  // Ticks are the user's clicks; showing a condition sets them without signals.
  connect(secondConditionCheckBox, &QCheckBox::clicked, this, [this](bool on) {
    // showRows redraws from the controller, because ticked() reads count > row: the third row's
    // box and frame follow whatever count setTicked leaves.
    controller_.setTicked(ConditionRowNumber(ConditionRow::Second), on);
    showRows();
  });
  connect(thirdConditionCheckBox, &QCheckBox::clicked, this, [this](bool on) {
    controller_.setTicked(ConditionRowNumber(ConditionRow::Third), on);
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
  // Plain text keeps a condition with characters such as "<" from being read as rich text.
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
  // itemClicked fires on a mouse click only; moving through the list with the keys picks nothing.
  connect(savedConditionList, &QListWidget::itemClicked, this, [this] { pickSaved(); });
  connect(deleteSavedButton, &QPushButton::clicked, this, [this] { deleteSaved(); });

  auto* buttons = new QHBoxLayout;
  saveForLaterButton = new QPushButton(QStringLiteral("保存以备后用"), this);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  abandonButton = new QPushButton(QStringLiteral("放弃"), this);
  // With autoDefault off and no default button, Enter in a value box presses none of these
  // buttons.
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
  // 放弃 does not touch the controller; the caller reads whatever inForce() holds at that moment.
  connect(abandonButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The base result is returned, so the labels still get their own events; only the clear tab goes
// through a check before its page shows.
bool ConditionDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == conditionsTab)
      showPage(Page::Rows);
    else if (watched == savedTab)
      showPage(Page::Saved);
    else if (watched == clearTab)
      clearPage();
  }
  return QDialog::eventFilter(watched, event);
}

void ConditionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The focus is set after the base showEvent, once the box is visible and can take it.
  if (currentPage() == Page::Rows) row(ConditionRow::First).value->setFocus();
}

void ConditionDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PaintGradientRows(static_cast<QWidget&>(*this));
}

// The cast relies on buildControls adding the pages in the order of Page: rows 0, clearing 1,
// saved 2.
ConditionDialog::Page ConditionDialog::currentPage() const { return static_cast<Page>(pages->currentIndex()); }

void ConditionDialog::showPage(Page page) {
  pages->setCurrentIndex(static_cast<int>(page));
  const std::pair<QLabel*, Page> tabs[] = {{conditionsTab, Page::Rows}, {clearTab, Page::Clearing}, {savedTab, Page::Saved}};
  for (const auto& [tab, itsPage] : tabs)
    tab->setStyleSheet(itsPage == page ? QStringLiteral("color: blue") : QStringLiteral("color: black"));
  saveForLaterButton->setVisible(page == Page::Rows);
  // Refreshed on every page change, so after clearPage has put the rows in force the struck-out
  // label shows that condition.
  clearedConditionLabel->setText(controller_.inForce() ? controller_.inForceText() : QStringLiteral("您还没有设定任何条件！"));
}

// showing_ stays true throughout, so the textChanged and toggled handlers write nothing back while
// the controls are set.
void ConditionDialog::showRows() {
  showing_ = true;
  const ConditionChoices& c = controller_.choices();
  for (const ConditionRow which : kConditionRows) {
    const int k = ConditionRowNumber(which);
    const ConditionPart& p = c.parts[k];
    const RowControls& r = row(which);
    // Blocks are numbered from 1 and the list from 0: block 3 is list position 2.
    r.field->setCurrentIndex(p.block - 1);
    r.op->setCurrentIndex(ConditionOperatorIndex(p.op));
    r.value->setText(p.value);
    r.hint->setText(controller_.hint(k));
    if (r.andRadio) {
      r.andRadio->setChecked(p.join == QueryJoin::And);
      r.orRadio->setChecked(p.join == QueryJoin::Or);
    }
  }
  const bool secondTicked = controller_.ticked(ConditionRowNumber(ConditionRow::Second));
  const bool thirdTicked = controller_.ticked(ConditionRowNumber(ConditionRow::Third));
  secondConditionCheckBox->setChecked(secondTicked);
  thirdConditionCheckBox->setChecked(thirdTicked);
  secondConditionGroup->setVisible(secondTicked);
  // The third check box shows only while the second row is ticked, so the rows can only be ticked
  // on in turn.
  thirdConditionCheckBox->setVisible(secondTicked);
  thirdConditionGroup->setVisible(thirdTicked);
  showing_ = false;
}

// A row of -1 matches none and the focus stays; a box that is not visible, on a hidden frame or
// another page, is skipped as well.
void ConditionDialog::warn(const ConditionWarning& w) {
  // The warning names its row by the controller's number.
  for (const ConditionRow which : kConditionRows)
    if (ConditionRowNumber(which) == w.row && row(which).value->isVisible()) row(which).value->setFocus();
  dialogs().message(w.text, w.title, Dialogs::Icon::Warning, Dialogs::Buttons::Ok, this);
}

// On the rows page validateAndBuild puts the condition in force; on the clearing page it is taken
// out; on the saved page pickSaved has already put it in force, so only a selected item is
// required.
void ConditionDialog::confirm() {
  switch (currentPage()) {
    case Page::Rows:
      if (const auto refused = controller_.validateAndBuild()) {
        warn(*refused);
        return;
      }
      accept();
      return;
    case Page::Clearing:
      controller_.clearInForce();
      accept();
      return;
    case Page::Saved:
      // The current item can outlive its selection, since pickSaved clears the selection after a
      // refusal, so isSelected is checked too.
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
  showPage(Page::Clearing);
}

void ConditionDialog::fillSavedList() {
  // Clearing first keeps a refill from listing names twice; the side label is emptied because no
  // pick remains.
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
    // load may answer nullopt, a name without a row; takeSaved then keeps the rows as they are and
    // puts them in force.
    row = store_.load(name);
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("读取保存的条件时出错：") + e.description());
    return;
  }
  if (const auto refused = controller_.takeSaved(name, row)) {
    warn(*refused);
    // Dropping the selection makes 确定 on this page refuse until another condition is picked.
    savedConditionList->clearSelection();
    return;
  }
  // The loaded rows go into the controls of the rows page, though that page is not shown.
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
  // The list entry is removed only after the store has deleted the name, so a failed delete leaves
  // both as they were.
  try {
    store_.remove(name);
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("删除条件时出错：") + e.description());
    return;
  }
  // takeItem hands the item over without deleting it, hence the delete; a condition picked from it
  // stays in force.
  delete savedConditionList->takeItem(savedConditionList->row(item));
}

void ConditionDialog::saveCurrent() {
  // The choices are saved unchecked; the question's "\r\n" becomes a line break in the prompt.
  const QString name = prompt_.ask(
      QStringLiteral("您可以保存当前设定的条件供下次调用，请输入一个名字:\r\n") + controller_.currentText(), this);
  // An empty name means the user gave up, since the prompt refuses a blank answer.
  if (name.isEmpty()) return;
  try {
    // On a store error no success message follows.
    store_.save(SavedRowOf(name, controller_.choices()));
  } catch (const dao::Error& e) {
    dialogs().error(QStringLiteral("保存条件时出错：") + e.description());
    return;
  }
  dialogs().info(QStringLiteral("【") + name + QStringLiteral("】条件设置成功，以后您可以方便地调用了！"),
                 QStringLiteral("恭喜"));
}

}  // namespace mh
