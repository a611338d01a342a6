#include "BatchPrintDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "PrintHelpBoxes.h"
#include "common/Gradients.h"
#include "common/SkinPictureButton.h"

namespace mh::printing {

BatchPrintDialog::BatchPrintDialog(BatchPrintController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), controller_(controller) {
  setWindowTitle(QStringLiteral("批量打印"));
  // No frame of the window manager's: the blue title strip is its head.
  KeepGradientColumns(*this);
  auto* grid = new QGridLayout(this);
  auto* title = new QLabel(QStringLiteral("批量打印"), this);
  title->setStyleSheet(QStringLiteral("color: white; background: blue;"));
  title->setFont(QFont(QStringLiteral("宋体"), 15));
  auto* printerHelp = new QPushButton(QStringLiteral("?"), this);
  printerHelp->setToolTip(QStringLiteral("打印机知识介绍"));
  ShowSkinPicture(*printerHelp, QStringLiteral("AN/Qu.jpg"));
  grid->addWidget(title, 0, 0, 1, 4);
  grid->addWidget(printerHelp, 0, 4);

  batchGrid = new QTableWidget(5, 3, this);
  batchGrid->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("序号"), QStringLiteral("参数")});
  batchGrid->verticalHeader()->hide();
  batchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  batchGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  const QStringList names = controller.parameterNames();
  for (int r = 0; r < 5; ++r) {
    auto* name = new QTableWidgetItem(names[r]);
    name->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* number = new QTableWidgetItem(QString::number(r + 1));
    number->setTextAlignment(Qt::AlignCenter);
    batchGrid->setItem(r, 0, name);
    batchGrid->setItem(r, 1, number);
    batchGrid->setItem(r, 2, new QTableWidgetItem(controller.parameters().value(r)));
  }
  batchGrid->horizontalHeader()->setStretchLastSection(true);
  // The item names read whole.
  batchGrid->resizeColumnsToContents();
  grid->addWidget(batchGrid, 1, 0, 1, 5);
  tipLabel = new QLabel(QStringLiteral("注：上次参数1-5请在模拟显示时指定"), this);
  grid->addWidget(tipLabel, 2, 0, 1, 5);

  grid->addWidget(new QLabel(QStringLiteral("打印范围：从"), this), 3, 0);
  firstRecordCombo = new QComboBox(this);
  firstRecordCombo->addItems(controller.rangeItems());
  firstRecordCombo->setCurrentIndex(controller.first());
  grid->addWidget(firstRecordCombo, 3, 1);
  grid->addWidget(new QLabel(QStringLiteral("到"), this), 3, 2);
  lastRecordCombo = new QComboBox(this);
  lastRecordCombo->addItems(controller.rangeItems());
  lastRecordCombo->setCurrentIndex(controller.last());
  grid->addWidget(lastRecordCombo, 3, 3);

  grid->addWidget(new QLabel(QStringLiteral("打印联次："), this), 4, 0);
  partCombo = new QComboBox(this);
  partCombo->addItems(controller.partItems());
  grid->addWidget(partCombo, 4, 1);
  auto* partsHelp = new QPushButton(QStringLiteral("?"), this);
  partsHelp->setToolTip(QStringLiteral("多联式究竟要打印几份？"));
  ShowSkinPicture(*partsHelp, QStringLiteral("AN/Qu.jpg"));
  grid->addWidget(partsHelp, 4, 2);
  grid->addWidget(new QLabel(QStringLiteral("份数："), this), 4, 3);
  copiesCombo = new QComboBox(this);
  for (int n = 1; n <= kMaxBatchCopies; ++n) copiesCombo->addItem(QString::number(n) + QStringLiteral("份"));
  grid->addWidget(copiesCombo, 4, 4);

  auto* buttons = new QHBoxLayout;
  startButton = new QPushButton(QStringLiteral("开始批量打印"), this);
  cancelButton = new QPushButton(QStringLiteral("放弃"), this);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  okButton->hide();
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(startButton);
  buttons->addWidget(cancelButton);
  grid->addLayout(buttons, 5, 0, 1, 5);

  auto range = [this]() { controller_.setRange(firstRecordCombo->currentIndex(), lastRecordCombo->currentIndex()); };
  connect(firstRecordCombo, &QComboBox::currentIndexChanged, this, range);
  connect(lastRecordCombo, &QComboBox::currentIndexChanged, this, range);
  connect(partCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.choosePart(i); });
  connect(copiesCombo, &QComboBox::currentIndexChanged, this, [this](int i) { controller_.setCopies(i + 1); });
  connect(printerHelp, &QPushButton::clicked, this, &ShowPrinterHelp);
  connect(partsHelp, &QPushButton::clicked, this, &ShowPartsHelp);
  connect(startButton, &QPushButton::clicked, this, &BatchPrintDialog::startClicked);
  connect(cancelButton, &QPushButton::clicked, this, &BatchPrintDialog::cancelClicked);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  // The range lists show their entries whole.
  for (QComboBox* box : {firstRecordCombo, lastRecordCombo, partCombo}) box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  resize(std::max(600, sizeHint().width()), 520);
}

void BatchPrintDialog::startClicked() {
  // "否" leaves the user in the dialog with every choice kept.
  if (controller_.start()) accept();
}

void BatchPrintDialog::cancelClicked() {
  controller_.cancel();
  tipLabel->clear();
  QDialog::reject();
}

void BatchPrintDialog::reject() {
  if (okButton->isVisible()) QDialog::accept();
  else cancelClicked();
}

void BatchPrintDialog::showResults(const QVector<BatchResultRow>& rows) {
  batchGrid->clear();
  batchGrid->setColumnCount(3);
  batchGrid->setRowCount(int(rows.size()));
  batchGrid->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("记录"), QStringLiteral("打印结果")});
  for (int r = 0; r < rows.size(); ++r) {
    auto* number = new QTableWidgetItem(QString::number(rows[r].number));
    number->setTextAlignment(Qt::AlignCenter);
    batchGrid->setItem(r, 0, number);
    batchGrid->setItem(r, 1, new QTableWidgetItem(rows[r].record));
    auto* result = new QTableWidgetItem(rows[r].result);
    // The line names a refused record by its row; why, the pointer tells,
    // and a long failure text reads whole there too.
    result->setToolTip(rows[r].reasons.isEmpty() ? rows[r].result : rows[r].reasons);
    batchGrid->setItem(r, 2, result);
  }
  batchGrid->resizeColumnsToContents();
  startButton->hide();
  cancelButton->hide();
  okButton->show();
  for (QComboBox* box : {firstRecordCombo, lastRecordCombo, partCombo, copiesCombo}) box->setEnabled(false);
  tipLabel->setText(QStringLiteral("批量打印任务完成！"));
}

}  // namespace mh::printing
