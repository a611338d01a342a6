// Turns the groups of a report query (RecordAggregator::aggregate) into the grid the user sees.
#include "ReportTabulator.h"

#include <QDate>
#include <algorithm>
#include <vector>

#include "records/RecordStore.h"

namespace mh::reports {

namespace {

// No value, a null and an empty text all count as empty, so they share one heading.
bool isEmptyKey(const QVariant& key) {
  return !key.isValid() || key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty());
}

}  // namespace

bool ReportTabulator::HeadingOrder::operator()(const QVariant& a, const QVariant& b) const {
  const bool emptyA = isEmptyKey(a), emptyB = isEmptyKey(b);
  // Empty keys sort before all others, and two empty keys compare equal.
  if (emptyA || emptyB) return emptyA && !emptyB;
  if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
  if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
  // Other and mixed types compare as text: first case-folded, then by exact text, so "A" still
  // comes before "a".
  const QString ta = keyText(a), tb = keyText(b);
  const int folded = ta.compare(tb, Qt::CaseInsensitive);
  return folded != 0 ? folded < 0 : ta < tb;
}

QString ReportTabulator::cellText(const QVariant& value) { return RecordStore::valueText(value); }

QString ReportTabulator::keyText(const QVariant& key) {
  if (key.typeId() == QMetaType::QDate) return key.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  return RecordStore::valueText(key);
}

void ReportTabulator::add(const AggregateRow& group) {
  const QString label = keyText(group.rowKey);
  if (!crossTab_) {
    QStringList row{label};
    // A grouped row is the label followed by each aggregate's text, in the query's column order.
    for (const QVariant& v : group.values) row << cellText(v);
    grouped_.push_back(row);
    return;
  }
  // Groups come ordered by row key, so a row group's cells arrive together;
  // its label is the key text it came with first.
  if (rowLabels_.isEmpty() || group.rowGroup != lastRowGroup_) {
    rowLabels_.push_back(label);
    cells_.emplace_back();
    lastRowGroup_ = group.rowGroup;
  }
  // emplace keeps an existing entry, so a column group keeps the key it first arrived with.
  headings_.emplace(group.columnGroup, group.columnKey);
  // A cross-tab cell takes only the first aggregate; a group without values gives an empty cell.
  cells_.back()[group.columnGroup] = group.values.isEmpty() ? QString() : cellText(group.values.front());
}

ReportGrid ReportTabulator::finish(const QString& rowCaption, const QStringList& valueCaptions) const {
  ReportGrid grid;
  grid.headers << rowCaption;
  if (!crossTab_) {
    grid.headers << valueCaptions;
    grid.rows = grouped_;
    return grid;
  }
  // headings_ is ordered by group id, and the stable sort keeps that order among keys HeadingOrder
  // finds equal.
  std::vector<std::pair<qint64, QVariant>> headings(headings_.begin(), headings_.end());
  std::stable_sort(headings.begin(), headings.end(),
                   [](const auto& a, const auto& b) { return HeadingOrder()(a.second, b.second); });
  for (const auto& [group, key] : headings) grid.headers << (isEmptyKey(key) ? QStringLiteral("<>") : keyText(key));
  grid.rows.reserve(rowLabels_.size());
  for (int r = 0; r < rowLabels_.size(); ++r) {
    QStringList row{rowLabels_[r]};
    for (const auto& [group, key] : headings) {
      const auto cell = cells_[r].find(group);
      row << (cell == cells_[r].end() ? QString() : cell->second);
    }
    grid.rows.push_back(row);
  }
  return grid;
}

}  // namespace mh::reports
