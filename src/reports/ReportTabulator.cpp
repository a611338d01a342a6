#include "ReportTabulator.h"

#include <QDate>

#include "records/RecordStore.h"

namespace mh::reports {

namespace {

bool isEmptyKey(const QVariant& key) {
  return !key.isValid() || key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty());
}

}  // namespace

bool ReportTabulator::HeadingOrder::operator()(const QVariant& a, const QVariant& b) const {
  const bool emptyA = isEmptyKey(a), emptyB = isEmptyKey(b);
  if (emptyA || emptyB) return emptyA && !emptyB;
  if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
  if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) return a.toDouble() < b.toDouble();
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
    for (const QVariant& v : group.values) row << cellText(v);
    grouped_.push_back(row);
    return;
  }
  if (rowLabels_.isEmpty() || rowLabels_.back() != label || cells_.size() != rowLabels_.size()) {
    rowLabels_.push_back(label);
    cells_.emplace_back();
  }
  headings_.emplace(group.columnKey, 0);
  cells_.back()[group.columnKey] = group.values.isEmpty() ? QString() : cellText(group.values.front());
}

ReportGrid ReportTabulator::finish(const QString& rowCaption, const QStringList& valueCaptions) const {
  ReportGrid grid;
  grid.headers << rowCaption;
  if (!crossTab_) {
    grid.headers << valueCaptions;
    grid.rows = grouped_;
    return grid;
  }
  for (const auto& [key, unused] : headings_) grid.headers << (isEmptyKey(key) ? QStringLiteral("<>") : keyText(key));
  grid.rows.reserve(rowLabels_.size());
  for (int r = 0; r < rowLabels_.size(); ++r) {
    QStringList row{rowLabels_[r]};
    for (const auto& [key, unused] : headings_) {
      const auto cell = cells_[r].find(key);
      row << (cell == cells_[r].end() ? QString() : cell->second);
    }
    grid.rows.push_back(row);
  }
  return grid;
}

}  // namespace mh::reports
