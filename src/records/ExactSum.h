#pragma once
// The sum of stored amounts as the decimals they were typed as. A number
// column holds binary doubles, so 0.1 is kept as 0.1000000000000000055...;
// adding the doubles one after another lets those tails pile up, and a
// report's total of two-decimal amounts comes out as 12489015384.0999. Here
// every value is taken as the shortest decimal that reads back as that
// double (what the user typed, up to 15 significant digits) and the decimals
// are added exactly; the total is the double nearest to their exact sum.
#include <cstdint>
#include <optional>

namespace mh::dao {
class Database;
}

namespace mh {

class ExactSum {
 public:
  void add(double value);
  void add(std::int64_t value);
  // nullopt before the first value.
  std::optional<double> result() const;
  // The exact sum divided by the number of values, to the 15 significant
  // digits a report shows, halves away from zero: a double sum would let
  // the last of them drift. nullopt before the first value.
  std::optional<double> mean() const;

 private:
  // Raises the scale to decimals; false when the sum would not fit.
  bool rescale(int decimals);
  bool addScaled(__int128 units, int decimals);

  bool any_ = false;
  std::int64_t count_ = 0;
  bool exact_ = true;   // false once a value or the sum left the range
  __int128 units_ = 0;  // the sum in units of 10^-scale_
  int scale_ = 0;
  long double plain_ = 0;  // the sum of the doubles, for a sum out of range
};

// The SQL aggregate functions kExactSumFunction(x) and kExactAverageFunction(x)
// on a connection: as SUM and AVG, NULL for no rows and NULLs skipped, but
// adding the values as decimals (ExactSum::result and ExactSum::mean).
inline constexpr const char* kExactSumFunction = "mh_exact_sum";
inline constexpr const char* kExactAverageFunction = "mh_exact_avg";
void RegisterExactSum(dao::Database& db);

}  // namespace mh
