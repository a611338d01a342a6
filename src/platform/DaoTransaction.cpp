// A transaction that is rolled back unless commit() is called, so an exception half way through a multi-statement
// change leaves the file as it was.
#include "platform/DaoTransaction.h"

#include "platform/DaoDatabase.h"

namespace mh::dao {

Transaction::Transaction(std::shared_ptr<Database> db, TransactionLock lock) : db_(std::move(db)) {
  db_->execute(lock == TransactionLock::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE") : QStringLiteral("BEGIN IMMEDIATE"));
  active_ = true;
}

Transaction::Transaction(Transaction&& other) noexcept : db_(std::move(other.db_)), active_(other.active_) {
  other.active_ = false;
}

Transaction::~Transaction() { rollback(); }

void Transaction::commit() {
  if (!active_) return;
  db_->execute(QStringLiteral("COMMIT"));
  active_ = false;
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  if (!db_ || !db_->isOpen()) return;  // closing the connection already undid it
  try {
    db_->execute(QStringLiteral("ROLLBACK"));
  } catch (const Error&) {
  }
}

}  // namespace mh::dao
