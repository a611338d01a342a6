#pragma once
// The arithmetic of the automatic blocks: "+", "-", "*", "/" and parentheses
// over decimal numbers, by the ordinary rules ("*" and "/" before "+" and "-",
// equal operators from left to right, a minus sign wherever a number may
// stand), in double precision.
#include <QString>

namespace mh {

// The text every refused or failed formula yields.
inline constexpr const char* kFormulaError = "公式错";

// The result as number text (NumberToText), or "公式错" for a formula that
// is empty, malformed (an operand missing or not a number, parentheses that do
// not pair) or fails (division by zero, a result beyond double precision).
// A formula that is a lone number, in parentheses or not, comes back exactly
// as written ("007" gives "007"). Never shows anything.
QString EvaluateFormula(const QString& formula);

}  // namespace mh
