// Runs ComputeReport on a worker thread while the window shows a progress box with a cancel button (after a short
// delay, so small reports show none).
#include "ReportProgress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <memory>

namespace mh::reports {

ReportOutcome ComputeReportWithProgress(const QString& recordDatabasePath, const QString& billCode,
                                        const ReportScheme& scheme, const QString& rowCaption,
                                        const QStringList& valueMnemonics, QWidget* parent) {
  std::atomic_bool cancel{false};
  ReportOutcome outcome;
  std::unique_ptr<QThread> worker(QThread::create(
      [&] { outcome = ComputeReport(recordDatabasePath, billCode, scheme, rowCaption, valueMnemonics, &cancel); }));
  QProgressDialog progress(QStringLiteral("正在统计，请稍候…"), QStringLiteral("取消"), 0, 0, parent);
  progress.setWindowTitle(QStringLiteral("报表"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(400);
  progress.setAutoClose(false);
  QObject::connect(&progress, &QProgressDialog::canceled, [&cancel] { cancel = true; });
  QEventLoop loop;
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
  worker->start();
  loop.exec();
  worker->wait();
  progress.reset();
  return outcome;
}

}  // namespace mh::reports
