// The statistics preparation: the blocks with their statistic roles, which the user may change before the record
// database is built ("新") or given the columns of new blocks ("补").
#include "StatisticRolesDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "billmodel/BlockNumber.h"
#include "common/Gradients.h"
#include "platform/Dialogs.h"

namespace mh {

QStringList StatisticRolesDialog::roleTexts() {
  return {QStringLiteral("0.非统计依据"), QStringLiteral("1.日期"), QStringLiteral("2.数字")};
}

StatisticRolesDialog::StatisticRolesDialog(const QString& billCode, RecordDatabaseMode mode,
                                           const QVector<Row>& blocks, int existingColumns,
                                           StatisticRolesBuild* build, QWidget* parent)
    : QDialog(parent), build_(build) {
  for (const Row& row : blocks) {
    const int index = blockIndexOf(row.block);
    if (index < 0) continue;
    if (index >= presetRoles_.size()) presetRoles_.resize(index + 1, StatisticRole::None);
    presetRoles_[index] = row.role;
  }
  // Blocks that already have their column keep its type: "补" offers only the others.
  for (const Row& row : blocks)
    if (mode == RecordDatabaseMode::New || row.block > existingColumns) rows_.append(row);
  setWindowTitle(QStringLiteral("数据统计准备") + billCode);
  // A fixed single border with only the close box: the fixed size is what
  // keeps the window manager's maximise and resize away on X11, where the
  // fixed-size hint means nothing. 7890 x 4875 twips.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(526, 325);
  KeepGradientRows(*this);
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* introLabel = new QLabel(QStringLiteral("为保存您每次在模板中录入的数据，同时便于未来生成统计报表和批量打印，我们需要您确认以下事项是否正确？您可以根据需要点击修改。"),
                            this);
  introLabel->setWordWrap(true);
  introLabel->setStyleSheet(QStringLiteral("color: blue;"));
  head->addWidget(introLabel, 1);
  modeLabel_ = new QLabel(mode == RecordDatabaseMode::New ? QStringLiteral("新") : QStringLiteral("补"), this);
  modeLabel_->setObjectName(QStringLiteral("modeLabel"));
  modeLabel_->setFrameShape(QFrame::Box);
  modeLabel_->setAlignment(Qt::AlignCenter);
  QFont modeFont(QStringLiteral("宋体"));
  modeFont.setPointSizeF(14.25);
  modeLabel_->setFont(modeFont);
  modeLabel_->setMinimumWidth(40);
  head->addWidget(modeLabel_);
  layout->addLayout(head);
  layout->addWidget(new QLabel(QStringLiteral("此确认步骤仅在每种票据各字块属性设置完成的一次性要求。"), this));

  roleGrid_ = new QTableWidget(int(rows_.size()), 3, this);
  roleGrid_->setObjectName(QStringLiteral("roleGrid"));
  roleGrid_->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("助记词(统计名)"),
                                    QStringLiteral("格式(请点此列修改)")});
  roleGrid_->verticalHeader()->hide();
  roleGrid_->setColumnWidth(0, 47);
  roleGrid_->setColumnWidth(1, 127);
  roleGrid_->setColumnWidth(2, 147);
  roleGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  roleGrid_->setSelectionMode(QAbstractItemView::NoSelection);
  // One picker on a grey ground for the whole column; every row, the header
  // included, is as high as the picker.
  picker_ = new QComboBox(roleGrid_);
  picker_->setObjectName(QStringLiteral("rolePicker"));
  picker_->addItems(roleTexts());
  picker_->setStyleSheet(QStringLiteral("QComboBox { background: #c0c0c0; }"));
  picker_->hide();
  const int rowHeight = picker_->sizeHint().height();
  roleGrid_->verticalHeader()->setMinimumSectionSize(rowHeight);
  roleGrid_->verticalHeader()->setDefaultSectionSize(rowHeight);
  roleGrid_->horizontalHeader()->setFixedHeight(rowHeight);
  for (int r = 0; r < rows_.size(); ++r) {
    auto* number = new QTableWidgetItem(QString::number(rows_[r].block));
    number->setTextAlignment(Qt::AlignCenter);
    roleGrid_->setItem(r, 0, number);
    const QString name = rows_[r].mnemonic.trimmed();
    roleGrid_->setItem(r, 1, new QTableWidgetItem(name.isEmpty() ? QStringLiteral("字块") + QString::number(rows_[r].block)
                                                              : name));
    auto* role = new QTableWidgetItem;
    role->setTextAlignment(Qt::AlignCenter);
    roleGrid_->setItem(r, 2, role);
    showRole(r);
  }
  if (!rows_.isEmpty()) {
    // The picker starts over the first row's role cell: that cell is the
    // current one, so the grid taking the focus does not move off it.
    const QSignalBlocker quiet(roleGrid_);
    roleGrid_->setCurrentCell(0, 2);
  }
  connect(roleGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    if (row < 0 || column != 2) {
      picker_->hide();
      return;
    }
    placePicker(row);
    picker_->setFocus();
  });
  connect(roleGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followScroll(); });
  // Only a choice from the list writes a role; the picker takes no typing.
  connect(picker_, &QComboBox::activated, this, [this](int index) {
    if (pickerRow_ < 0 || pickerRow_ >= rows_.size() || index < 0) return;
    rows_[pickerRow_].role = StatisticRole(index);
    showRole(pickerRow_);
  });
  layout->addWidget(roleGrid_, 1);

  auto* buttons = new QHBoxLayout;
  auto* confirmButton = new QPushButton(QStringLiteral("确认"), this);
  confirmButton->setObjectName(QStringLiteral("confirmButton"));
  auto* laterButton = new QPushButton(QStringLiteral("以后再说吧"), this);
  laterButton->setObjectName(QStringLiteral("laterButton"));
  buttons->addStretch();
  buttons->addWidget(confirmButton);
  buttons->addWidget(laterButton);
  layout->addLayout(buttons);
  connect(confirmButton, &QPushButton::clicked, this, &StatisticRolesDialog::confirm);
  connect(laterButton, &QPushButton::clicked, this, &QDialog::reject);
}

void StatisticRolesDialog::setRole(int position, StatisticRole role) {
  if (position < 0 || position >= rows_.size()) return;
  rows_[position].role = role;
  showRole(position);
}

void StatisticRolesDialog::showRole(int row) {
  const QString text = roleTexts().value(int(rows_[row].role));
  roleGrid_->item(row, 2)->setText(text);
  if (row == pickerRow_) picker_->setCurrentIndex(int(rows_[row].role));
}

void StatisticRolesDialog::placePicker(int row) {
  const QRect cell = roleGrid_->visualRect(roleGrid_->model()->index(row, 2));
  const QPoint atGrid = roleGrid_->viewport()->geometry().topLeft() + cell.topLeft();
  picker_->setGeometry(QRect(atGrid, QSize(roleGrid_->columnWidth(2), roleGrid_->rowHeight(row))));
  pickerRow_ = row;
  pickerOffset_ = row - qMax(0, roleGrid_->rowAt(0));
  picker_->setCurrentIndex(int(rows_[row].role));
  picker_->show();
  picker_->raise();
}

void StatisticRolesDialog::followScroll() {
  if (!picker_->isVisible() || rows_.isEmpty()) return;
  pickerRow_ = qBound(0, qMax(0, roleGrid_->rowAt(0)) + pickerOffset_, int(rows_.size()) - 1);
  picker_->setCurrentIndex(int(rows_[pickerRow_].role));
}

void StatisticRolesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Placed once the grid has its size: over the role cell of the first row.
  if (!placedOnce_ && !rows_.isEmpty()) {
    placedOnce_ = true;
    placePicker(0);
  }
}

QVector<StatisticRolesDialog::Row> StatisticRolesDialog::rows() const { return rows_; }

QVector<StatisticRole> StatisticRolesDialog::chosenRoles() const {
  QVector<StatisticRole> roles = presetRoles_;
  for (const Row& r : rows_)
    if (const int index = blockIndexOf(r.block); index >= 0) roles[index] = r.role;
  return roles;
}

void StatisticRolesDialog::confirm() {
  const bool yes = dialogs().message(QStringLiteral("各字块的格式关系到统计（汇总、平均、计数）结果的正确性，\r\n你确实已经设置完成了吗？"),
                                     QString(), Dialogs::Icon::Question, Dialogs::Buttons::YesNo) ==
                   Dialogs::Answer::Yes;
  if (!yes) return;
  const QString failure = build_ ? build_->buildWithRoles(chosenRoles()) : QString();
  if (failure.isEmpty()) {
    accept();
    return;
  }
  // The roles stay as chosen: the user may confirm again or leave.
  dialogs().message(failure, QString(), Dialogs::Icon::Critical, Dialogs::Buttons::Ok, this);
}

}  // namespace mh
