// Sums added as the decimals were typed, with the doubles' sum out of range, and the mean to fifteen digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <variant>
#include <vector>

#include "records/ExactSum.h"

namespace {

using Value = std::variant<double, std::int64_t>;

std::optional<double> sumOf(const std::vector<Value>& values) {
  mh::ExactSum sum;
  for (const Value& v : values) std::visit([&sum](auto x) { sum.add(x); }, v);
  return sum.result();
}

TEST(ExactSumTest, AddsTheShortestDecimalsAndFallsBackOutOfRange) {
  struct Case {
    const char* what;
    std::vector<Value> values;
    std::optional<double> total;
  };
  const Case cases[] = {
      {"no value", {}, std::nullopt},
      {"ten tenths", std::vector<Value>(10, 0.1), 1.0},
      {"a whole number and a quarter", {std::int64_t(5), 0.25}, 5.25},
      {"opposite amounts", {-0.1, 0.1}, 0.0},
      {"more decimals after fewer", {1234.5, 0.125, -0.005}, 1234.62},
      {"a very small value", {1e-30, 1.0}, 1.0},
      {"a large whole number and a half", {1e20, 0.5}, 1e20},
      // 10^37 at five decimals does not fit: the doubles are added instead.
      {"out of range", {1e37, 1e-5}, 1e37},
      {"far out of range", {1e300, 1e300}, 2e300},
  };
  for (const Case& c : cases) EXPECT_EQ(sumOf(c.values), c.total) << c.what;
}

// The mean as a report shows it: the exact quotient to 15 significant
// digits, halves away from zero (worked out with Python's Decimal).
TEST(ExactSumTest, MeanDividesTheExactSumToFifteenDigits) {
  struct Case {
    const char* what;
    std::vector<Value> values;
    std::optional<double> mean;
  };
  const Case cases[] = {
      {"no value", {}, std::nullopt},
      {"whole numbers", {std::int64_t(1), std::int64_t(2)}, 1.5},
      // The doubles' sum / 7 is 6039204.525714284..., shown ...28.
      {"a seventh", {1005850.58, 9483022.50, 6778500.51, 6712236.13, 8178612.81, 6818312.07, 3297897.08},
       6039204.52571429},
      {"a half at the sixteenth digit", {1234567.89012344, 1234567.89012345}, 1234567.89012345},
      {"the same below zero", {-1234567.89012344, -1234567.89012345}, -1234567.89012345},
      {"nines carried into a new digit", {9.999999999999996, 9.999999999999998}, 10.0},
      {"below one", {0.01, 0.02}, 0.015},
      {"far below one", {std::int64_t(0), 1e-10, std::int64_t(0)}, 3.33333333333333e-11},
      {"more whole digits than are shown", {1e20, 2e20, 4e20}, 2.33333333333333e20},
      {"opposite amounts", {-0.1, 0.1}, 0.0},
      {"out of range", {1e300, 1e300}, 1e300},
  };
  for (const Case& c : cases) {
    mh::ExactSum sum;
    for (const Value& v : c.values) std::visit([&sum](auto x) { sum.add(x); }, v);
    EXPECT_EQ(sum.mean(), c.mean) << c.what;
  }
}

}  // namespace
