// The restore dialog "软件恢复": a thin view over RestoreController.
#include "RestoreDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "OffTheWindowThread.h"
#include "common/Gradients.h"
#include "platform/DialogPlacement.h"

namespace mh::admin {

// Builds the dialog and its separate progress window, then makes the dialog the controller's step
// host, so staging progress and waits go through this window rather than the controller's in-place
// default.
RestoreDialog::RestoreDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("RestoreDialog"));
  setWindowTitle(QStringLiteral("软件恢复"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 4800 x 5520 twips at 15 twips a pixel.
  setFixedSize(320, 368);

  chooseFolderButton = new QPushButton(QStringLiteral("选择目录..."), this);
  tickAllButton = new QPushButton(QStringLiteral("全选"), this);
  invertTicksButton = new QPushButton(QStringLiteral("反选"), this);
  untickAllButton = new QPushButton(QStringLiteral("全否"), this);
  backupFileList = new QListWidget(this);
  restoreButton = new QPushButton(QStringLiteral("恢复(&R)"), this);
  closeButton = new QPushButton(QStringLiteral("关闭(&C)"), this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(chooseFolderButton, 0, 0);
  layout->addWidget(tickAllButton, 0, 1);
  layout->addWidget(invertTicksButton, 0, 2);
  layout->addWidget(untickAllButton, 0, 3);
  layout->addWidget(backupFileList, 1, 0, 1, 4);
  layout->addWidget(restoreButton, 2, 0, 1, 2);
  layout->addWidget(closeButton, 2, 2, 1, 2);

  // Redraws even after a cancel or a refused folder: the controller's list is then unchanged, so
  // the same entries come back.
  connect(chooseFolderButton, &QPushButton::clicked, this, [this] {
    controller_.chooseFolder();
    showItems();
  });
  connect(tickAllButton, &QPushButton::clicked, this, [this] {
    if (controller_.tickAll()) showItems();
  });
  // Ticks the user clicked live only in the list widget until read back; without readTicks the
  // inversion would start from stale ticks.
  connect(invertTicksButton, &QPushButton::clicked, this, [this] {
    readTicks();
    if (controller_.invertTicks()) showItems();
  });
  connect(untickAllButton, &QPushButton::clicked, this, [this] {
    if (controller_.untickAll()) showItems();
  });
  // Reads the widget's ticks first so the controller's count and its chosen files match what the
  // user sees.
  connect(restoreButton, &QPushButton::clicked, this, [this] {
    readTicks();
    // A refusal is told over the dialog; the restore itself runs hidden.
    if (!controller_.readyToRestore()) return;
    // A false result means nothing was restored, so the dialog is shown again; true closes it with
    // accept.
    hide();
    if (controller_.restore()) accept();
    else show();
  });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

  // Application-modal so nothing else of the program can be used while the dialog itself is hidden
  // during the restore.
  progressWindow_ = new QDialog(this, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  progressWindow_->setWindowTitle(QStringLiteral("软件恢复"));
  progressWindow_->setWindowModality(Qt::ApplicationModal);
  progressWindow_->setFixedSize(292, 90);
  progressText_ = new QLabel(progressWindow_);
  progressText_->setAlignment(Qt::AlignCenter);
  (new QVBoxLayout(progressWindow_))->addWidget(progressText_);
  // The host lives as long as controller_, so it outlives every restore, as the controller
  // requires.
  controller_.setStepHost(*this);
}

// An empty text, which the controller sends once a restore ends, hides the window.
void RestoreDialog::showProgress(const QString& text) {
  if (text.isEmpty()) {
    progressWindow_->hide();
    return;
  }
  progressText_->setText(text);
  progressWindow_->show();
}

QString RestoreDialog::runStep(const std::function<QString()>& work) { return RunOffTheWindowThread(work); }

// Row i and item i match because showItems builds the rows in item order; the bound on both counts
// keeps a mismatch from overrunning either.
void RestoreDialog::readTicks() {
  auto& items = controller_.items();
  for (int i = 0; i < items.size() && i < backupFileList->count(); ++i)
    items[i].ticked = backupFileList->item(i)->checkState() == Qt::Checked;
}

// Rebuilds every row, each user-checkable, with its check state taken from the item's tick.
void RestoreDialog::showItems() {
  backupFileList->clear();
  for (const RestoreItem& item : controller_.items()) {
    auto* entry = new QListWidgetItem(item.label, backupFileList);
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    entry->setCheckState(item.ticked ? Qt::Checked : Qt::Unchecked);
  }
}

void RestoreDialog::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintGradientColumns(painter, size());
  QDialog::paintEvent(event);
}

// Falls back to the active window for a parent; exec blocks until the dialog closes, so follower
// need only live through this call.
void ShowRestoreDialog(RestoreFollower* follower, QWidget* parent) {
  RestoreDialog dialog(parent ? parent : QApplication::activeWindow());
  dialog.controller().setFollower(follower);
  dialog.exec();
}

}  // namespace mh::admin
