#pragma once
// Formulas written in block numbers: "(2+4)*7+'58'" is block 2 plus block 4,
// times block 7, plus the constant 58. They are rewritten into plain
// arithmetic before evaluation.
#include <QString>

namespace mh {

struct BillBlocks;

// The digits of a text and its first decimal point, in order:
// "-12.5" -> "12.5", "1,234.56" -> "1234.56", "1.2.3" -> "1.23", "12元" -> "12".
QString DigitsOnly(const QString& text);

// What a block contributes to a formula: its digits and first point, with
// the block's minus sign kept when its text begins with one ("-3" -> "-3",
// "￥1,200.50" -> "1200.50"); "0" when it holds no digit. A number in the
// exponent form is written out ("1E-05" -> "0.00001").
QString BlockNumericContent(const QString& text);

struct ArithmeticText {
  QString text;              // the arithmetic, valid when ok()
  int missingBlock = -1;     // the first block number that names no block
  QString missingReference;  // that reference as written (it may be too long for a number)
  bool ok() const { return missingReference.isEmpty(); }
};

// Rewrites a formula: each run of digits outside quotes is replaced by the
// numeric content of that block, text between single quotes passes unchanged
// without its quotes, a "." outside quotes is dropped, every other character
// passes. "(3+'63')/'100'" with block 3 holding 37 gives "(37+63)/100".
// A reference to a block that does not exist is reported, not read. Block 0
// is the hidden template block.
ArithmeticText FormulaToArithmetic(const QString& formula, const BillBlocks& blocks);

}  // namespace mh
