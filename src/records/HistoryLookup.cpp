// The input history of a block: the values of the ten newest records whose column contains the typed text.
#include "HistoryLookup.h"

#include <QScopeGuard>

namespace mh {

namespace {
// The history is only an aid: while another program holds the file, a key
// gets no list rather than a frozen window for the connection's whole wait.
constexpr int kHistoryBusyWaitMs = 100;
}  // namespace

QString HistoryLookup::mismatchMessage() {
  return QStringLiteral("新增的字块尚未保存，请先保存以更新数据库后，再输入数据！");
}

HistoryLookup::HistoryLookup(QObject* parent, int idleCloseMs) : QObject(parent) {
  idle_.setSingleShot(true);
  idle_.setInterval(idleCloseMs);
  connect(&idle_, &QTimer::timeout, this, &HistoryLookup::close);
}

HistoryLookup::~HistoryLookup() { close(); }

void HistoryLookup::close() {
  idle_.stop();
  store_.reset();
}

HistoryLookup::Result HistoryLookup::lookup(const QString& dbPath, int block, int blocks, const QString& text,
                                            int limit) {
  if (store_ && store_->path() == dbPath) return lookup(*store_, block, blocks, text, limit);
  return lookup(RecordStore(dbPath, QString()), block, blocks, text, limit);
}

HistoryLookup::Result HistoryLookup::lookup(const RecordStore& store, int block, int blocks, const QString& text,
                                            int limit) {
  Result result;
  if (text.isEmpty() || block < 1) return result;
  if (!store.exists()) {
    close();
    return result;
  }
  try {
    // The store opens its connection again when something closed it (a
    // backup closes every file). Its own share of the connection goes when
    // typing pauses; a store shared with the grid keeps it open.
    if (!store_ || !store_->sharesConnectionWith(store)) store_ = store;
    idle_.start();
    // Opening the connection again reads the file too, under the same short wait.
    dao::Database& connection = store_->connection(kHistoryBusyWaitMs);
    const int usualWait = connection.busyWaitMs();
    connection.setBusyWaitMs(kHistoryBusyWaitMs);
    const auto restoreWait = qScopeGuard([&] {
      if (connection.isOpen()) connection.setBusyWaitMs(usualWait);
    });
    // Blocks without a column have to be saved first; columns left by
    // removed blocks are no hindrance.
    if (store_->blockColumnCount() < blocks) {
      result.status = Status::Mismatch;
      return result;
    }
    result.values = store_->valuesContaining(block, text, limit);
    result.status = Status::Found;
  } catch (const dao::Error&) {
    close();
    result.status = Status::Failed;
  }
  return result;
}

}  // namespace mh
