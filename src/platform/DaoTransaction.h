#pragma once
// A transaction that is rolled back unless commit() is called, so an exception
// half way through a multi-statement change leaves the file as it was.
#include <memory>

namespace mh::dao {

class Database;

// What a transaction takes from its start: the right to write (Immediate;
// other programs still read), or the whole file (Exclusive; no other program
// reads either, so the commit never waits for a reader).
enum class TransactionLock { Immediate, Exclusive };

class Transaction {
 public:
  // BEGIN IMMEDIATE or BEGIN EXCLUSIVE; throws Error
  explicit Transaction(std::shared_ptr<Database> db, TransactionLock lock = TransactionLock::Immediate);
  ~Transaction();                                      // rolls back when not committed; never throws
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  Transaction(Transaction&&) noexcept;

  void commit();    // throws Error
  void rollback();  // never throws

 private:
  std::shared_ptr<Database> db_;
  bool active_ = false;
};

}  // namespace mh::dao
