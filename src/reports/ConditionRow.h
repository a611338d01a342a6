#pragma once
// The three rows of a query condition, in the order the dialog shows them.
// The values are the rows' numbers in ConditionController (0 = the first row,
// always in use; the second and third are ticked on in turn).
#include <array>

namespace mh {

enum class ConditionRow { First = 0, Second = 1, Third = 2 };

inline constexpr std::array<ConditionRow, 3> kConditionRows = {ConditionRow::First, ConditionRow::Second,
                                                               ConditionRow::Third};

constexpr int ConditionRowNumber(ConditionRow row) { return static_cast<int>(row); }

}  // namespace mh
