// The backup runner window: shows the progress of one BackupRunner run, which starts by itself when the window is
// first shown, and hides itself at the end.
#include "BackupProgressDialog.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "BackupRunner.h"
#include "OffTheWindowThread.h"
#include "common/DbFiles.h"
#include "platform/Dialogs.h"
#include "platform/DialogPlacement.h"

namespace mh::admin {

BackupProgressDialog::BackupProgressDialog(const QString& requestedFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      requestedFolder_(requestedFolder) {
  DialogPlacement::openCentredOnScreen(this);
  setObjectName(QStringLiteral("BackupProgressDialog"));
  setWindowTitle(QStringLiteral("正在进行退出前的备份"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 4380 x 1350 twips at 15 twips a pixel.
  setFixedSize(292, 90);
  progressLabel = new QLabel(this);
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(9);
  font.setBold(true);
  progressLabel->setFont(font);
  progressLabel->setAlignment(Qt::AlignCenter);
  progressLabel->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(progressLabel);

  CloseAllDatabases();
  dataFiles_ = BackupRunner::listDataFiles();
}

void BackupProgressDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (started_) return;
  started_ = true;
  QTimer::singleShot(0, this, &BackupProgressDialog::runBackup);
}

void BackupProgressDialog::runBackup() {
  started_ = true;
  running_ = true;
  progressLabel->clear();
  BackupRunner runner(dataFiles_, requestedFolder_);
  errorsSoFar_ = 0;
  const BackupRunner::Result result = runner.run(*this);
  completeSet_ = result.completeSet();
  if (result.errors == 0) {
    progressLabel->setText(QStringLiteral("备份成功！"));
  } else {
    progressLabel->setText(QStringLiteral("备份中遇到【%1】个意外错误。").arg(result.errors));
    dialogs().warn(result.errorText);
  }
  running_ = false;
  hide();
}

void BackupProgressDialog::showProgress(const QString& text) {
  // Pending window events first: the window answers between the steps too.
  QApplication::processEvents();
  progressLabel->setText(text);
  progressLabel->repaint();
}

QString BackupProgressDialog::runStep(const std::function<QString()>& work) {
  const QString outcome = RunOffTheWindowThread(work);
  if (!outcome.isEmpty()) ++errorsSoFar_;
  return outcome;
}

void BackupProgressDialog::reject() {
  if (!running_) QDialog::reject();
}

void BackupProgressDialog::mousePressEvent(QMouseEvent* event) {
  // Once a step has failed the user may put the window away; the run goes on.
  if (errorsSoFar_ > 0) hide();
  QDialog::mousePressEvent(event);
}

QString RunBackupDialog(const QString& requestedFolder, const QString& caption, QWidget* parent) {
  BackupProgressDialog runner(requestedFolder, parent ? parent : QApplication::activeWindow());
  if (!caption.isEmpty()) runner.setWindowTitle(caption);
  runner.exec();
  return runner.completeSet();
}

}  // namespace mh::admin
