/*
 * Shows the batch-print dialog over a BatchPrintController and sends every combo change to the
 * controller at once, so the controller always holds the current range, part and copy count.
 * 开始批量打印 closes the dialog only when the controller's start() agrees, while 放弃 and Esc cancel
 * through the controller. After the run, showResults turns the same table into a result sheet,
 * swaps the two buttons for 确定 and locks the choices. From then on Esc accepts instead of
 * cancelling.
 */
#include "FrmPrtBat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "FrmPrt.h"

namespace mh::printing {

FrmPrtBat::FrmPrtBat(BatchPrintController& controller, QWidget* parent)
    : QDialog(parent), controller_(controller) {
  setWindowTitle(QStringLiteral("批量打印"));
  auto* grid = new QGridLayout(this);
  auto* title = new QLabel(QStringLiteral("批量打印"), this);
  title->setStyleSheet(QStringLiteral("color: white; background: blue;"));
  title->setFont(QFont(QStringLiteral("宋体"), 15));
  auto* printerHelp = new QPushButton(QStringLiteral("?"), this);
  printerHelp->setToolTip(QStringLiteral("打印机知识介绍"));
  grid->addWidget(title, 0, 0, 1, 4);
  grid->addWidget(printerHelp, 0, 4);

  FLX = new QTableWidget(5, 3, this);
  FLX->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("序号"), QStringLiteral("参数")});
  FLX->verticalHeader()->hide();
  FLX->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FLX->setSelectionBehavior(QAbstractItemView::SelectRows);
  const QStringList names = controller.parameterNames();
  // names[r] is read without a bounds check, so parameterNames() must hold at least five entries.
  // A missing parameter value shows as an empty cell because value(r) yields an empty string.
  for (int r = 0; r < 5; ++r) {
    auto* name = new QTableWidgetItem(names[r]);
    name->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Row numbers are 1-based: row 0 shows "1".
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setTextAlignment(Qt::AlignCenter);
    FLX->setItem(r, 0, name);
    FLX->setItem(r, 1, number);
    FLX->setItem(r, 2, new QTableWidgetItem(controller.parameters().value(r)));
  }
  FLX->horizontalHeader()->setStretchLastSection(true);
  // The item names read whole.
  FLX->resizeColumnsToContents();
  grid->addWidget(FLX, 1, 0, 1, 5);
  lblTip = new QLabel(QStringLiteral("注：上次参数1-5请在模拟显示时指定"), this);
  grid->addWidget(lblTip, 2, 0, 1, 5);

  grid->addWidget(new QLabel(QStringLiteral("打印范围：从"), this), 3, 0);
  Combo1 = new QComboBox(this);
  Combo1->addItems(controller.rangeItems());
  // The starting indices are set before the signals are connected further down, so they do not
  // call back into the controller.
  Combo1->setCurrentIndex(controller.first());
  grid->addWidget(Combo1, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("到"), this), 3, 2);
  Combo2 = new QComboBox(this);
  Combo2->addItems(controller.rangeItems());
  Combo2->setCurrentIndex(controller.last());
  grid->addWidget(Combo2, 3, 3);

  grid->addWidget(new QLabel(QStringLiteral("打印联次："), this), 4, 0);
  cboDL = new QComboBox(this);
  cboDL->addItems(controller.partItems());
  grid->addWidget(cboDL, 4, 1);
  auto* partsHelp = new QPushButton(QStringLiteral("?"), this);
  partsHelp->setToolTip(QStringLiteral("多联式究竟要打印几份？"));
  grid->addWidget(partsHelp, 4, 2);
  grid->addWidget(new QLabel(QStringLiteral("份数："), this), 4, 3);
  CboFS = new QComboBox(this);
  // Entry i stands for i + 1 copies. If kMaxBatchCopies were 3, the entries would be 1份, 2份 and
  // 3份, and index 0 (one copy) is selected until the user changes it.
  for (int n = 1; n <= kMaxBatchCopies; ++n) CboFS->addItem(QString::number(n) + QStringLiteral("份"));
  grid->addWidget(CboFS, 4, 4);

  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("开始批量打印"), this);
  Command2 = new QPushButton(QStringLiteral("放弃"), this);
  Command3 = new QPushButton(QStringLiteral("确定"), this);
  // Hidden until showResults. Its visibility is how reject() tells the result sheet from the
  // parameter view.
  Command3->hide();
  buttons->addStretch();
  buttons->addWidget(Command3);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  grid->addLayout(buttons, 5, 0, 1, 5);

  // Both range combos share one call that sends both indices, so the controller always gets a
  // matching pair, whichever end changed.
  auto range = [this]() { controller_.setRange(Combo1->currentIndex(), Combo2->currentIndex()); };
  connect(Combo1, &QComboBox::currentIndexChanged, this, range);
  connect(Combo2, &QComboBox::currentIndexChanged, this, range);
  connect(cboDL, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.choosePart(i); });
  // Turns the index into a count: index 2 sends 3 copies.
  connect(CboFS, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.setCopies(i + 1); });
  connect(printerHelp, &QPushButton::clicked, this, &ShowPrinterHelp);
  connect(partsHelp, &QPushButton::clicked, this, &ShowPartsHelp);
  connect(Command1, &QPushButton::clicked, this, &FrmPrtBat::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmPrtBat::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &QDialog::accept);
  // The range lists show their entries whole.
  for (QComboBox* box : {Combo1, Combo2, cboDL}) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // At least 600 pixels wide, or wider if the layout needs it; the height starts at 520.
  resize(std::max(600, sizeHint().width()), 520);
}

void FrmPrtBat::Command1_Click() {
  // "否" leaves the user in the dialog with every choice kept.
  if (controller_.start()) accept();
}

void FrmPrtBat::Command2_Click() {
  // Calls QDialog::reject directly rather than the override, because the override calls back into
  // this method when 确定 is hidden.
  controller_.cancel();
  lblTip->clear();
  QDialog::reject();
}

void FrmPrtBat::reject() {
  // Once the results are shown, Esc or the close box closes the dialog as accepted and never
  // reaches cancel().
  if (Command3->isVisible()) QDialog::accept();
  else Command2_Click();
}

void FrmPrtBat::showResults(const QVector<BatchResultRow>& rows) {
  // clear() also drops the header labels, so the column count and the headers are set again
  // afterwards.
  FLX->clear();
  FLX->setColumnCount(3);
  FLX->setRowCount(int(rows.size()));
  FLX->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("记录"), QStringLiteral("打印结果")});
  for (int r = 0; r < rows.size(); ++r) {
    auto* number = new QTableWidgetItem(QString::number(rows[r].number));
    number->setTextAlignment(Qt::AlignCenter);
    FLX->setItem(r, 0, number);
    FLX->setItem(r, 1, new QTableWidgetItem(rows[r].record));
    FLX->setItem(r, 2, new QTableWidgetItem(rows[r].result));
  }
  FLX->resizeColumnsToContents();
  Command1->hide();
  Command2->hide();
  Command3->show();
  // The combos are locked so that no later change reaches the controller after the run.
  for (QComboBox* box : {Combo1, Combo2, cboDL, CboFS}) box->setEnabled(false);
  lblTip->setText(QStringLiteral("批量打印任务完成！"));
}

}  // namespace mh::printing
