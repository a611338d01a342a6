#pragma once
// What the reports ask of the window they work for: the open bill type, its
// record database and the query condition in force (the record grid's).
#include <QString>

#include "billmodel/BillTemplate.h"
#include "records/RecordQuery.h"

namespace mh::reports {

class ReportHost {
 public:
  virtual ~ReportHost() = default;

  virtual const BillTemplate& openBill() const = 0;
  virtual QString recordDatabasePath() const = 0;
  virtual RecordQuery conditionInForce() const = 0;
  // Puts a scheme's condition in force; the grid's next reload follows it.
  virtual void putConditionInForce(const RecordQuery& condition) = 0;

 protected:
  ReportHost() = default;
  ReportHost(const ReportHost&) = default;
  ReportHost& operator=(const ReportHost&) = default;
};

}  // namespace mh::reports
