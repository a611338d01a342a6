// The sum of stored amounts as the decimals they were typed as.
#include "ExactSum.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/DaoDatabase.h"

namespace mh {

namespace {

constexpr int kMaxScale = 38;  // 10^38 still fits in 128 bits

__int128 powerOfTen(int n) {
  __int128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

bool multiply(__int128& value, int powerOfTenExponent) {
  if (powerOfTenExponent > kMaxScale) return value == 0;
  return !__builtin_mul_overflow(value, powerOfTen(powerOfTenExponent), &value);
}

// The shortest decimal that reads back as value: digits * 10^-decimals.
bool shortestDecimal(double value, __int128& digits, int& decimals) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  if (error != std::errc()) return false;
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::int64_t mantissa = 0;
  int fractionDigits = 0;
  bool inFraction = false;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    mantissa = mantissa * 10 + (*p - '0');  // at most 17 digits
    if (inFraction) ++fractionDigits;
  }
  int exponent = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  digits = negative ? -mantissa : mantissa;
  decimals = fractionDigits - exponent;
  if (decimals < 0) {
    if (!multiply(digits, -decimals)) return false;
    decimals = 0;
  }
  return decimals <= kMaxScale;
}

std::string wholeDigits(unsigned __int128 magnitude) {
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  return digits;
}

std::string decimalText(__int128 units, int scale) {
  const bool negative = units < 0;
  std::string digits = wholeDigits(negative ? -static_cast<unsigned __int128>(units) : units);
  if (int(digits.size()) <= scale) digits.insert(0, std::size_t(scale + 1 - int(digits.size())), '0');
  if (scale > 0) digits.insert(digits.size() - std::size_t(scale), 1, '.');
  return negative ? "-" + digits : digits;
}

// units / count * 10^-scale to 15 significant digits, halves away from zero,
// as the double nearest to that decimal; count > 0.
double roundedQuotient(__int128 units, std::int64_t count, int scale) {
  constexpr int kDigits = 15;
  const bool negative = units < 0;
  unsigned __int128 rest = negative ? -static_cast<unsigned __int128>(units) : units;
  if (rest == 0) return 0.0;
  const auto divisor = static_cast<unsigned __int128>(count);
  // The whole part of the quotient, then its decimals one by one; exponent
  // counts where the decimal point of units / count falls among them.
  const unsigned __int128 whole = rest / divisor;
  rest %= divisor;
  std::string digits;
  int exponent = 0;
  if (whole != 0) {
    digits = wholeDigits(whole);
    exponent = int(digits.size());
    // Halves away from zero need no digit past the first dropped one.
    if (int(digits.size()) > kDigits + 1) digits.resize(kDigits + 1);
  }
  while (int(digits.size()) <= kDigits) {  // one digit past the last kept
    rest *= 10;
    const int digit = int(rest / divisor);
    rest %= divisor;
    if (digits.empty() && digit == 0) {
      --exponent;  // a leading zero of a quotient below 1
      continue;
    }
    digits.push_back(char('0' + digit));
  }
  const bool up = digits.back() >= '5';
  digits.pop_back();
  if (up) {
    int i = kDigits - 1;
    for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
    if (i >= 0) {
      ++digits[size_t(i)];
    } else {
      digits.insert(digits.begin(), '1');
      ++exponent;
    }
  }
  const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent - scale);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

bool ExactSum::rescale(int decimals) {
  if (decimals <= scale_) return true;
  if (!multiply(units_, decimals - scale_)) return false;
  scale_ = decimals;
  return true;
}

bool ExactSum::addScaled(__int128 units, int decimals) {
  if (!rescale(decimals) || !multiply(units, scale_ - decimals)) return false;
  return !__builtin_add_overflow(units_, units, &units_);
}

void ExactSum::add(double value) {
  any_ = true;
  ++count_;
  plain_ += value;
  if (!exact_) return;
  if (!std::isfinite(value)) {
    exact_ = false;
    return;
  }
  // Most values have no more decimals than the sum already counts: then
  // value * 10^scale is the whole number of units that reads back as value.
  if (scale_ <= 22) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double units = std::nearbyint(value * kPowers[scale_]);
    if (std::fabs(units) < 9007199254740992.0 && units / kPowers[scale_] == value) {
      exact_ = addScaled(static_cast<std::int64_t>(units), scale_);
      return;
    }
  }
  __int128 digits = 0;
  int decimals = 0;
  exact_ = shortestDecimal(value, digits, decimals) && addScaled(digits, decimals);
}

void ExactSum::add(std::int64_t value) {
  any_ = true;
  ++count_;
  plain_ += static_cast<long double>(value);
  if (exact_) exact_ = addScaled(value, 0);
}

std::optional<double> ExactSum::result() const {
  if (!any_) return std::nullopt;
  if (!exact_) return static_cast<double>(plain_);
  const std::string text = decimalText(units_, scale_);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::optional<double> ExactSum::mean() const {
  if (!any_) return std::nullopt;
  if (!exact_) return static_cast<double>(plain_ / static_cast<long double>(count_));
  return roundedQuotient(units_, count_, scale_);
}

namespace {

template <std::optional<double> (ExactSum::*Result)() const>
void defineExactAggregate(dao::Database& db, const char* name) {
  // The group's state holds a pointer to the group's sum, null (zeroed by
  // the engine) until the group's first row.
  const auto step = [](dao::FunctionCall& call) {
    auto* slot = static_cast<ExactSum**>(call.groupState(sizeof(ExactSum*)));
    if (!slot) {
      call.returnNoMemory();
      return;
    }
    if (!*slot) *slot = new ExactSum;
    switch (call.type(0)) {
      case dao::ValueType::Null:
        break;
      case dao::ValueType::Integer:
        (*slot)->add(static_cast<std::int64_t>(call.integer(0)));
        break;
      default:
        (*slot)->add(call.real(0));
        break;
    }
  };
  const auto finish = [](dao::FunctionCall& call) {
    auto* slot = static_cast<ExactSum**>(call.groupState(0));
    ExactSum* sum = slot ? *slot : nullptr;
    const std::optional<double> total = sum ? (sum->*Result)() : std::nullopt;
    delete sum;
    if (total)
      call.returnReal(*total);
    else
      call.returnNull();
  };
  db.defineAggregate(name, 1, {.deterministic = true}, step, finish);
}

}  // namespace

void RegisterExactSum(dao::Database& db) {
  defineExactAggregate<&ExactSum::result>(db, kExactSumFunction);
  defineExactAggregate<&ExactSum::mean>(db, kExactAverageFunction);
}

}  // namespace mh
