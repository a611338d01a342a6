// The batch-print dialog: a view over BatchPrintController, first as the parameter view (range, parts, copies), then
// as the result sheet.
#include "BatchPrintDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "PrintHelpBoxes.h"
#include "common/Gradients.h"
#include "common/SkinPictureButton.h"
#include "common/Units.h"
#include "platform/DialogPlacement.h"

namespace mh::printing {

BatchPrintDialog::BatchPrintDialog(BatchPrintController& controller, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), controller_(controller) {
  DialogPlacement::openCentredOnScreen(this);
  setWindowTitle(QStringLiteral("批量打印"));
  // No frame of the window manager's: the blue title strip is its head.
  // Every control stands where the form places it, in twips.
  KeepGradientColumns(*this);
  QFont song(QStringLiteral("宋体"));
  song.setPointSizeF(10.5);
  auto place = [](QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
  };
  // A label takes the room its text needs from where it stands.
  auto label = [&](const QString& text, int left, int top) {
    auto* l = new QLabel(text, this);
    l->setFont(song);
    l->move(twipsToPixelsX(left), twipsToPixelsY(top));
    l->adjustSize();
    return l;
  };
  // The grey frames round the range and the part rows and the grey line
  // above the buttons lie under the controls.
  auto frame = [&](const QString& name, int left, int top, int width, int height) {
    auto* f = new QFrame(this);
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("#%1 { border: 1px solid rgb(128, 128, 128); background: transparent; }").arg(name));
    place(f, left, top, width, height);
    return f;
  };
  frame(QStringLiteral("rangeFrame"), 120, 3105, 5535, 540);
  frame(QStringLiteral("partFrame"), 120, 3810, 5535, 540);
  auto* line = frame(QStringLiteral("buttonLine"), 120, 4800, 5535, 15);
  line->setFixedHeight(1);

  auto* title = new QLabel(QStringLiteral("批量打印"), this);
  title->setStyleSheet(QStringLiteral("color: white; background: blue;"));
  title->setFont(QFont(QStringLiteral("宋体"), 15));
  title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  place(title, 120, 120, 5535, 375);
  auto* printerHelp = new QPushButton(QStringLiteral("?"), this);
  printerHelp->setToolTip(QStringLiteral("打印机知识介绍"));
  place(printerHelp, 5330, 170, 255, 255);
  ShowSkinPicture(*printerHelp, QStringLiteral("AN/Qu.jpg"));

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
  batchGrid->setColumnWidth(0, twipsToPixelsX(2400));
  batchGrid->setColumnWidth(1, twipsToPixelsX(600));
  place(batchGrid, 120, 480, 5535, 2175);
  // The header and the five rows share the grid's height, so all show.
  batchGrid->verticalHeader()->setMinimumSectionSize(1);
  const int rowHeight = (batchGrid->height() - 2 * batchGrid->frameWidth()) / 6;
  batchGrid->horizontalHeader()->setFixedHeight(batchGrid->height() - 2 * batchGrid->frameWidth() - 5 * rowHeight);
  batchGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
  tipLabel = label(QStringLiteral("注：上次参数1-5请在模拟显示时指定"), 120, 2760);

  label(QStringLiteral("打印范围：从"), 480, 3255);
  firstRecordCombo = new QComboBox(this);
  firstRecordCombo->addItems(controller.rangeItems());
  firstRecordCombo->setCurrentIndex(controller.first());
  place(firstRecordCombo, 1920, 3220, 1320, 300);
  // "到" stands between the two lists, where the form's caption puts it.
  auto* to = label(QStringLiteral("到"), 3240, 3255);
  to->move((firstRecordCombo->geometry().right() + twipsToPixelsX(4080) - to->width()) / 2, to->y());
  lastRecordCombo = new QComboBox(this);
  lastRecordCombo->addItems(controller.rangeItems());
  lastRecordCombo->setCurrentIndex(controller.last());
  place(lastRecordCombo, 4080, 3220, 1320, 300);

  label(QStringLiteral("打印联次："), 480, 3970);
  partCombo = new QComboBox(this);
  partCombo->addItems(controller.partItems());
  place(partCombo, 1920, 3930, 1320, 300);
  // "打印全部3联" needs a little more than the form's width: the list takes
  // what it needs up to the copies' caption.
  partCombo->resize(std::clamp(partCombo->sizeHint().width(), partCombo->width(), twipsToPixelsX(3360) - 4 - partCombo->x()),
                    partCombo->height());
  auto* partsHelp = new QPushButton(QStringLiteral("?"), this);
  partsHelp->setToolTip(QStringLiteral("多联式究竟要打印几份？"));
  place(partsHelp, 1575, 3950, 375, 255);
  ShowSkinPicture(*partsHelp, QStringLiteral("AN/Qu.jpg"));
  label(QStringLiteral("份数："), 3360, 3975);
  copiesCombo = new QComboBox(this);
  for (int n = 1; n <= kMaxBatchCopies; ++n) copiesCombo->addItem(QString::number(n) + QStringLiteral("份"));
  place(copiesCombo, 4080, 3930, 1320, 300);
  // The lists open as wide as their longest entry.
  for (QComboBox* box : {firstRecordCombo, lastRecordCombo, partCombo, copiesCombo})
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 8);

  startButton = new QPushButton(QStringLiteral("开始批量打印"), this);
  place(startButton, 3000, 4920, 1335, 495);
  cancelButton = new QPushButton(QStringLiteral("放弃"), this);
  place(cancelButton, 4440, 4920, 1215, 495);
  okButton = new QPushButton(QStringLiteral("确定"), this);
  place(okButton, 2160, 4920, 1575, 495);
  okButton->hide();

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
  setFixedSize(twipsToPixelsX(5895), twipsToPixelsY(5655));
}

int BatchPrintDialog::exec() {
  int result = QDialog::Rejected;
  do {
    showAgain_ = false;
    result = QDialog::exec();
  } while (showAgain_);
  return result;
}

void BatchPrintDialog::startClicked() {
  // The dialog steps aside while "请确认" is asked (hiding it ends its modal
  // run); "否" shows it again with every choice kept.
  hide();
  if (controller_.start()) accept();
  else showAgain_ = true;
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
    auto* record = new QTableWidgetItem(rows[r].record);
    record->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    batchGrid->setItem(r, 1, record);
    auto* result = new QTableWidgetItem(rows[r].result);
    result->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The line names a refused record by its row; why, the pointer tells,
    // and a long failure text reads whole there too.
    result->setToolTip(rows[r].reasons.isEmpty() ? rows[r].result : rows[r].reasons);
    batchGrid->setItem(r, 2, result);
  }
  // 600, 1600 and 3020 twips, whatever the texts.
  batchGrid->horizontalHeader()->setStretchLastSection(false);
  batchGrid->setColumnWidth(0, twipsToPixelsX(600));
  batchGrid->setColumnWidth(1, twipsToPixelsX(1600));
  batchGrid->setColumnWidth(2, twipsToPixelsX(3020));
  startButton->hide();
  cancelButton->hide();
  okButton->show();
  for (QComboBox* box : {firstRecordCombo, lastRecordCombo, partCombo, copiesCombo}) box->setEnabled(false);
  tipLabel->setText(QStringLiteral("批量打印任务完成！"));
  tipLabel->adjustSize();
}

}  // namespace mh::printing
