#pragma once
// Computes the automatic blocks of the shown record from their auto-mode
// codes, normalises every block's text and checks it against the block's
// statistic role, so that the record fits the typed columns it is stored in.
#include <QString>

namespace mh {

struct BillBlocks;

// Problems of the statistic-role check.
inline constexpr const char* kTimeRoleProblem = "不能转换成时间统计依据;";
inline constexpr const char* kAmountRoleProblem = "不能转换成数量/金额统计依据;";

// "字块" + index + "【自动方式" + code + "】" CR LF "转换后【" + text + "】" CR LF CR LF + problem.
QString BlockProblemMessage(int index, const QString& code, const QString& text, const QString& problem);

// Computes block index (1..n) of the model as its code directs, normalises
// its text ("[" "]" "~" become "(" ")" "-") and checks its statistic role.
// Returns "" or one problem message naming the block: a failed role check,
// or a formula that cannot be computed (a reference to a missing block, a
// concatenation item that is neither a block number nor a 'literal', a
// rounded formula that gives no number), in which case the block keeps its
// text. A money source without a number (modes 1, 2), a date source that is
// no date (modes 5, 6) and an amount too large are added to model.notices,
// and to model.notComputed when the block is left with a text its source did
// not give (an empty block left empty is not).
QString CalcAutoBlock(BillBlocks& model, int index);

// Computes blocks 1..n in order (a block sees the results of the blocks
// before it) when the bill is locked. Returns "" or the problem messages,
// each preceded by CR LF, for the caller to show together in one warning box.
// In the design state it changes nothing and returns "".
QString RecalcAutoBlocks(BillBlocks& model);

}  // namespace mh
