// The spreadsheet import dialog "引入Excel数据：": choose a workbook, one of its sheets, the first and last row to take,
// and append those rows as records of the open bill type.
#include "SpreadsheetImportDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "RecordEntry.h"
#include "SheetPreviewModel.h"
#include "SpreadsheetImportController.h"
#include "common/BillCode.h"
#include "billmodel/OpenBill.h"
#include "common/Gradients.h"
#include "common/ShellFolders.h"
#include "platform/Dialogs.h"

namespace mh {

namespace {

// A progress window over a long reading or import, shown only once the work
// has taken a moment; while it shows, the windows keep painting.
class WorkProgress {
 public:
  // The clock starts here, so the 300 ms before a window appears counts from the start of each
  // reading or import; each run builds its own WorkProgress and so gets its own delay and window.
  WorkProgress(QWidget* owner, QString title) : owner_(owner), title_(std::move(title)) { clock_.start(); }
  // False once the user cancelled.
  bool update(const QString& label, int done, int total) {
    // The window is made on the first update at or after 300 ms, so work that ends sooner never
    // shows one. A total of 0, as the sheet reading passes, gives a 0..0 range, which
    // QProgressDialog shows as a busy bar.
    if (!window_ && clock_.elapsed() >= 300) {
      window_ = std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0, std::max(0, total), owner_);
      window_->setWindowTitle(title_);
      window_->setWindowModality(Qt::ApplicationModal);
      window_->setMinimumDuration(0);
      // Without auto close and auto reset, the window stays up when done reaches total, because
      // importRows still asks once more with (total, total) before the rows are kept.
      window_->setAutoClose(false);
      window_->setAutoReset(false);
      window_->show();
    }
    if (window_) {
      window_->setLabelText(label);
      if (total > 0) window_->setValue(std::min(done, total));
    }
    // Pumping events on every call keeps the windows painting and lets a click on the cancel
    // button arrive. The callers set busy_ first, so clicks on the dialog's own buttons and list
    // are dropped meanwhile.
    QApplication::processEvents();
    // Before the window exists there is no cancel button, so the first 300 ms always answer true.
    return !(window_ && window_->wasCanceled());
  }

 private:
  QWidget* owner_;
  QString title_;
  QElapsedTimer clock_;
  std::unique_ptr<QProgressDialog> window_;
};

// Used for all four range boxes; each starts at "1".
QLineEdit* rowBox() {
  auto* box = new QLineEdit(QStringLiteral("1"));
  box->setAlignment(Qt::AlignCenter);
  box->setFixedWidth(70);
  return box;
}

}  // namespace

SpreadsheetImportDialog::SpreadsheetImportDialog(std::unique_ptr<SpreadsheetImportController> controller, const QStringList& headers,
               const QList<int>& widths, std::function<void()> reload, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      controller_(std::move(controller)),
      widths_(widths),
      reload_(std::move(reload)) {
  if (owner) setWindowIcon(owner->window()->windowIcon());
  setWindowTitle(caption());
  setFixedSize(884, 516);  // 13260 x 7740 twips

  workbookLabel = new QLabel(QStringLiteral("点击右侧按钮（或者双击这里）选择一个EXCEL文件..."));
  workbookLabel->setFrameShape(QFrame::Box);
  workbookLabel->setAutoFillBackground(true);
  workbookLabel->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
  workbookLabel->setMinimumHeight(24);
  // Lets eventFilter turn a double click on the label into the file chooser.
  workbookLabel->installEventFilter(this);
  chooseWorkbookButton = new QToolButton;
  chooseWorkbookButton->setText(QStringLiteral("..."));
  chooseWorkbookButton->setToolTip(QStringLiteral("选择EXCEL文件夹..."));

  rangeGroup = new QWidget;
  sheetList = new QListWidget;
  sheetList->setFixedHeight(72);
  startRowEdit = rowBox();
  endRowEdit = rowBox();
  startColumnEdit = rowBox();
  endColumnEdit = rowBox();
  // The column boxes only show the loaded sheet's width; the import takes every block column.
  startColumnEdit->setEnabled(false);
  endColumnEdit->setEnabled(false);
  auto* options = new QGridLayout(rangeGroup);
  options->setContentsMargins(0, 0, 0, 0);
  options->addWidget(sheetList, 0, 0, 2, 1);
  options->addWidget(new QLabel(QStringLiteral("开始行：")), 0, 1);
  options->addWidget(startRowEdit, 0, 2);
  options->addWidget(new QLabel(QStringLiteral("结束行：")), 0, 3);
  options->addWidget(endRowEdit, 0, 4);
  options->addWidget(new QLabel(QStringLiteral("开始列：")), 1, 1);
  options->addWidget(startColumnEdit, 1, 2);
  options->addWidget(new QLabel(QStringLiteral("结束列：")), 1, 3);
  options->addWidget(endColumnEdit, 1, 4);
  options->setColumnStretch(0, 1);

  preview_ = new SheetPreviewModel(*controller_, headers, this);
  previewGrid = new QTableView;
  previewGrid->setModel(preview_);
  previewGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  previewGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  previewGrid->verticalHeader()->hide();
  // Rows as high as a line of the grid's font, so the preview shows many.
  previewGrid->verticalHeader()->setMinimumSectionSize(1);
  previewGrid->verticalHeader()->setDefaultSectionSize(previewGrid->fontMetrics().height() + 4);

  importButton = new QPushButton(QStringLiteral("开始导入明细"));
  giveUpButton = new QPushButton(QStringLiteral("放弃"));
  // Without this, Enter in a row box would press one of these buttons.
  importButton->setAutoDefault(false);
  giveUpButton->setAutoDefault(false);

  auto* top = new QHBoxLayout;
  top->addWidget(workbookLabel, 1);
  top->addWidget(chooseWorkbookButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(importButton);
  buttons->addWidget(giveUpButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(rangeGroup);
  layout->addWidget(previewGrid, 1);
  layout->addLayout(buttons);

  connect(chooseWorkbookButton, &QToolButton::clicked, this, &SpreadsheetImportDialog::chooseWorkbook);
  // A click that arrives while a load or import pumps events is dropped, so a second load cannot
  // start inside the first.
  connect(sheetList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    if (item && !busy_) LoadSheetIntoGrid(item->text());
  });
  connect(importButton, &QPushButton::clicked, this, &SpreadsheetImportDialog::startImport);
  connect(giveUpButton, &QPushButton::clicked, this, &SpreadsheetImportDialog::reject);
  applyWidths();
}

SpreadsheetImportDialog::~SpreadsheetImportDialog() = default;

void SpreadsheetImportDialog::reject() {
  // Escape, the close button and the give-up button all come here; while busy_ the dialog stays
  // open, so it cannot close under the reading or import its own calls are running.
  if (!busy_) QDialog::reject();
}

// Also restores the title after startImport has put the current row there.
QString SpreadsheetImportDialog::caption() const { return QStringLiteral("引入Excel数据：") + controller_->billCode(); }

void SpreadsheetImportDialog::applyWidths() {
  // The record grid's widths (600 twips for the running number), widened
  // where the shown texts and captions need more: Chinese text is wider
  // than the record grid's columns are made for.
  constexpr int kWidest = 400;
  // Each column gets its content width capped at 400 px, but never less than its least width. For
  // example, a grid width of 60 with content needing 520 gives max(60, min(520, 400)) = 400, and
  // content needing 30 gives 60. Column 0 has a least width of 40 px.
  for (int c = 0; c < preview_->columnCount(); ++c) {
    if (c == 1) continue;
    const int least = c == 0 ? 40 : widths_.value(c, 0);
    previewGrid->resizeColumnToContents(c);
    previewGrid->setColumnWidth(c, std::max(least, std::min(previewGrid->columnWidth(c), kWidest)));
  }
  previewGrid->setColumnHidden(1, true);  // the ID the table gives, empty here as in the record grid
}

void SpreadsheetImportDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The gradient is painted again and the widths fitted again on each resize.
  PaintGradientRows(static_cast<QWidget&>(*this));
  applyWidths();
}

bool SpreadsheetImportDialog::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the label from handling the double click as well.
  if (watched == workbookLabel && event->type() == QEvent::MouseButtonDblClick) {
    chooseWorkbook();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void SpreadsheetImportDialog::chooseWorkbook() {
  if (busy_) return;
  const QString path =
      ShowFileDialog(this, QString(), QStringLiteral("请选择一个EXCEL文件"),
                     QStringLiteral("XLS(*)文件(*.xls,xlsx,xlsm) (*.xls *.xlsx *.xlsm *.XLS *.XLSX *.XLSM)"), false);
  // An empty path means the chooser was left, and nothing changes.
  if (path.isEmpty()) return;
  // openWorkbook leaves everything as it was when it fails, so the label, the list and the preview
  // keep the old workbook.
  if (const auto notice = controller_->openWorkbook(path)) {
    dialogs().message(notice->text, notice->title, notice->icon, Dialogs::Buttons::Ok, this);
    return;
  }
  workbookLabel->setText(path);
  sheetList->clear();
  sheetList->addItems(controller_->sheetList());
  // openWorkbook has already emptied the preview, so the old sheet's rows vanish even when the
  // workbook lists no sheet.
  preview_->refresh();
  if (sheetList->count() > 0) {
    sheetList->setCurrentRow(0);
    LoadSheetIntoGrid(sheetList->item(0)->text());
  }
}

void SpreadsheetImportDialog::LoadSheetIntoGrid(const QString& sheetName) {
  // busy_ covers the whole load, because the keepGoing callback pumps events through WorkProgress.
  busy_ = true;
  WorkProgress progress(this, caption());
  const auto notice = controller_->loadSheet(sheetName, [&] {
    return progress.update(QStringLiteral("正在读取工作表【") + sheetName + QStringLiteral("】……"), 0, 0);
  });
  busy_ = false;
  preview_->refresh();
  applyWidths();
  // A load that ends with a notice leaves previewRows at 0, so the boxes keep their texts. A stop
  // by the user gives no notice, so the end box shows 0.
  if (controller_->previewRows() > 0 || !notice) {
    endRowEdit->setText(QString::number(controller_->previewRows()));
    endColumnEdit->setText(QString::number(controller_->usedColumns()));
  }
  if (notice) dialogs().message(notice->text, notice->title, notice->icon, Dialogs::Buttons::Ok, this);
}

void SpreadsheetImportDialog::startImport() {
  if (busy_) return;
  busy_ = true;
  WorkProgress progress(this, caption());
  // importRows swaps the boxes when end is below start, so the smaller value is the first row
  // taken. Texts that are not integers give 0 here, but importRows then refuses them before any
  // progress call.
  const int firstRow = std::min(startRowEdit->text().toInt(), endRowEdit->text().toInt());
  const auto result = controller_->importRows(startRowEdit->text(), endRowEdit->text(), [&](int done, int total) {
    const int row = firstRow + done;
    setWindowTitle(QStringLiteral("正在引入第") + QString::number(row) + QStringLiteral("条明细"));
    // The band of rows taken so far is highlighted.
    const int lastShown = std::min(row - 1, preview_->rowCount());
    if (done > 0 && lastShown >= firstRow)
      previewGrid->selectionModel()->select(QItemSelection(preview_->index(firstRow - 1, 0),
                                                   preview_->index(lastShown - 1, preview_->columnCount() - 1)),
                                    QItemSelectionModel::ClearAndSelect);
    return progress.update(QStringLiteral("正在引入明细：%1 / %2 条").arg(done).arg(total), done, total);
  });
  busy_ = false;
  setWindowTitle(caption());
  // The boxes take the controller's texts, which may be swapped or may have "2" in place of a
  // non-number.
  startRowEdit->setText(result.startText);
  endRowEdit->setText(result.endText);
  if (result.rangeAccepted) rangeGroup->hide();  // the preview takes the panel's place
  // On success the dialog hides before the grid reloads. The message is parented to the owner,
  // because this dialog is no longer shown, and accept then ends exec.
  if (result.inserted > 0) {
    hide();
    if (reload_) reload_();
    dialogs().message(result.notice->text, result.notice->title, result.notice->icon, Dialogs::Buttons::Ok,
                      parentWidget());
    accept();
    return;
  }
  if (result.rangeAccepted) rangeGroup->show();  // nothing written: the choices stay open for correction
  if (result.notice)
    dialogs().message(result.notice->text, result.notice->title, result.notice->icon, Dialogs::Buttons::Ok, this);
  // Focus goes to the box the notice is about.
  if (result.focusBox == 1) startRowEdit->setFocus();
  if (result.focusBox == 2) endRowEdit->setFocus();
}

// blockColumns is the grid's column count less the running number and ID. For example, 14 grid
// columns give 12, and loadSheet requires that as the sheet's used width.
void ShowSpreadsheetImport(QWidget* owner, RecordEntry& entry) {
  RecordGridModel& grid = entry.gridModel();
  QStringList headers;
  for (int c = 0; c < grid.columnCount(); ++c) headers << grid.caption(c);
  // The record grid's column widths: its view is the one showing this model.
  QList<int> widths;
  // With no owner, or no view showing the grid, widths stays empty and applyWidths takes 0 as each
  // least width.
  if (owner)
    for (QTableView* view : owner->window()->findChildren<QTableView*>())
      if (view->model() == &grid) {
        for (int c = 0; c < grid.columnCount(); ++c) widths << view->columnWidth(c);
        break;
      }
  const QString code = entry.window().openBill().tpl.code;
  auto controller =
      std::make_unique<SpreadsheetImportController>(RecordDatabasePath(code), code, int(headers.size()) - 2);
  // The dialog runs modally and is destroyed on return, so the reload lambda's reference to entry
  // never outlives entry.
  SpreadsheetImportDialog dialog(
      std::move(controller), headers, widths, [&entry] { entry.reloadGrid(); }, owner);
  dialog.exec();
}

}  // namespace mh
