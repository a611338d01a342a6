#pragma once
// A transaction that is rolled back unless commit() is called, so an exception
// half way through a multi-statement change leaves the file as it was.
#include <memory>

namespace mh::dao {

class Database;

class Transaction {
 public:
  explicit Transaction(std::shared_ptr<Database> db);  // BEGIN IMMEDIATE; throws Error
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
