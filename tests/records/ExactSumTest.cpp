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

}  // namespace
