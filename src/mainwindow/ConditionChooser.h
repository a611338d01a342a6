#pragma once
// How the record toolbar's query condition is asked for: the condition
// dialog over the bill's record database, starting from current; nullopt =
// left without a new condition.
#include <QString>
#include <functional>
#include <optional>

#include "records/RecordQuery.h"

class QWidget;

namespace mh {

class BillTemplate;

using ConditionChooser = std::function<std::optional<RecordQuery>(
    const BillTemplate& bill, const QString& recordDb, const RecordQuery& current, QWidget* parent)>;

}  // namespace mh
