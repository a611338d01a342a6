#pragma once
// Turns the groups of a report query (RecordAggregator::aggregate) into the grid
// the user sees. A grouped report gives one row per row key with its
// aggregates. A cross-tab gives one row per row group and one column per
// column group, grouped as the database grouped the keys (an empty text and
// no value as one; texts without regard to the case of A to Z, as the
// grouped report of the same block): headings in
// ascending order, the empty heading "<>" first, and an empty cell where no
// record has that row and column key.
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
  QVector<QString> rowLabels_;  // the first key text of each row group
  qint64 lastRowGroup_ = 0;
  QVector<std::map<qint64, QString>> cells_;  // per row: column group -> cell
  std::map<qint64, QVariant> headings_;       // column group -> its first key
};

}  // namespace mh::reports
