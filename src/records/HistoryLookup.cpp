#include "HistoryLookup.h"

#include <QFileInfo>

#include "RecordStore.h"
#include "common/DbFiles.h"
#include "platform/DaoTypes.h"

namespace mh {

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
  if (db_) db_->close();
  db_.reset();
  path_.clear();
}

HistoryLookup::Result HistoryLookup::lookup(const QString& dbPath, int block, int blocks, const QString& text,
                                            int limit) {
  Result result;
  if (text.isEmpty() || block < 1) return result;
  if (!QFileInfo(dbPath).isFile()) {
    close();
    return result;
  }
  try {
    // A connection closed from elsewhere (a backup closes every file) is opened anew.
    if (!db_ || path_ != dbPath || !db_->isOpen()) {
      close();
      db_ = OpenDataFile(dbPath);
      path_ = dbPath;
    }
    idle_.start();
    if (db_->columns(QStringLiteral("pj_rec")).size() != blocks + 1) {
      result.status = Status::Mismatch;
      return result;
    }
    const QString column = dao::quoteIdentifier(RecordStore::columnName(block));
    dao::Recordset rs = db_->query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM pj_rec WHERE ") +
                                       column + QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY ID DESC LIMIT ?"),
                                   {ContainsPattern(text), limit});
    for (; !rs.eof(); rs.moveNext()) result.values << RecordStore::valueText(rs.value(0));
    result.status = Status::Found;
  } catch (const dao::Error&) {
    close();
    result.status = Status::Failed;
  }
  return result;
}

}  // namespace mh
