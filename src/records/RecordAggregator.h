#pragma once
// The grouped sums, counts and averages of reports over a bill type's record
// database, computed by the engine with a cancel that reaches into its work.
#include <atomic>
#include <functional>

#include "RecordAggregation.h"
#include "RecordStore.h"

namespace mh {

class RecordAggregator {
 public:
  // Groups through store's connection.
  explicit RecordAggregator(RecordStore store) : store_(std::move(store)) {}

  // Hands every group of request to visit in key order; visit returns false
  // to stop. Throws dao::Error, also with the reason a request is refused.
  // When cancel is given and turns true (from another thread), the query is
  // interrupted, also while the database is still grouping, and aggregate
  // returns without throwing.
  void aggregate(const AggregateRequest& request, const std::function<bool(const AggregateRow&)>& visit,
                 const std::atomic_bool* cancel = nullptr) const;

 private:
  RecordStore store_;
};

}  // namespace mh
