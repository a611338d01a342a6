#pragma once
// What a block's text counts as in the statistics and in its record column.
// The template stores it as the first character of the block's statistic
// role ("2.数量/金额依据" or "2"); the text is read into this once when the
// block is loaded, and the digit is written back only as part of that text.
namespace mh {

enum class StatisticRole {
  None = 0,    // "0" not counted: a text column
  Date = 1,    // "1" the time basis: a date column
  Amount = 2,  // "2" the quantity or amount basis: a number column
};

}  // namespace mh
