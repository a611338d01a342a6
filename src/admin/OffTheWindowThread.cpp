// Long work of the backup and the restore, waited for with the windows painting and taking their clicks.
#include "OffTheWindowThread.h"

#include <QEventLoop>
#include <QThread>

namespace mh::admin {

QString RunOffTheWindowThread(const std::function<QString()>& work) {
  QString outcome;
  QEventLoop wait;
  QThread* worker = QThread::create([&] { outcome = work(); });
  QObject::connect(worker, &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  if (!worker->isFinished()) wait.exec();
  worker->wait();
  delete worker;
  return outcome;
}

}  // namespace mh::admin
