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

namespace mh::admin {

BackupProgressDialog::BackupProgressDialog(const QString& requestedFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      requestedFolder_(requestedFolder) {
  setObjectName(QStringLiteral("BackupProgressDialog"));
  setWindowTitle(QStringLiteral("正在进行退出前的备份"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  // 4380 x 1350 twips at 15 twips a pixel.
  setFixedSize(292, 90);
  lbl2 = new QLabel(this);
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(9);
  font.setBold(true);
  lbl2->setFont(font);
  lbl2->setAlignment(Qt::AlignCenter);
  lbl2->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbl2);

  CloseAllDatabases();
  dataFiles_ = BackupRunner::ListDataFiles();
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
  lbl2->clear();
  BackupRunner runner(dataFiles_, requestedFolder_);
  errorsSoFar_ = 0;
  const BackupRunner::Result result = runner.run(
      [this](const QString& text) {
        lbl2->setText(text);
        lbl2->repaint();
      },
      [this](const std::function<QString()>& work) {
        const QString outcome = RunOffTheWindowThread(work);
        if (!outcome.isEmpty()) ++errorsSoFar_;
        return outcome;
      },
      [] { QApplication::processEvents(); });
  completeSet_ = result.completeSet();
  if (result.errors == 0) {
    lbl2->setText(QStringLiteral("备份成功！"));
  } else {
    lbl2->setText(QStringLiteral("备份中遇到【%1】个意外错误。").arg(result.errors));
    dialogs().warn(result.errorText);
  }
  running_ = false;
  hide();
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
