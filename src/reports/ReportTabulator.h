#pragma once
// Turns the groups of a report query (RecordStore::aggregate) into the grid
// the user sees. A grouped report gives one row per row key with its
// aggregates. A cross-tab gives one row per row key and one column per
// distinct column key: headings in ascending order, the empty heading "<>"
// first, and an empty cell where no record has that row and column key.
#include <QString>
#include <QVariant>
#include <map>

#include "ReportGrid.h"
#include "records/RecordAggregation.h"

namespace mh::reports {

class ReportTabulator {
 public:
  explicit ReportTabulator(bool crossTab) : crossTab_(crossTab) {}

  // Groups arrive ordered by row key (as the query sorts them).
  void add(const AggregateRow& group);
  // rowCaption heads the row labels; valueCaptions head the aggregates of a
  // grouped report (a cross-tab's headings come from its column keys).
  ReportGrid finish(const QString& rowCaption, const QStringList& valueCaptions) const;

  static QString cellText(const QVariant& value);
  static QString keyText(const QVariant& key);

 private:
  struct HeadingOrder {
    bool operator()(const QVariant& a, const QVariant& b) const;
  };
  bool crossTab_;
  QVector<QStringList> grouped_;
  QVector<QString> rowLabels_;
  QVector<std::map<QVariant, QString, HeadingOrder>> cells_;  // per row: column key -> cell
  std::map<QVariant, int, HeadingOrder> headings_;
};

}  // namespace mh::reports
