#pragma once
// An exact decimal number read from text: sign, digits and a power of ten.
// Money is converted from what the user typed, never through a binary double,
// so 0.125 yuan is exactly twelve and a half fen and rounds up to 13.
#include <QString>
#include <optional>

namespace mh {

class DecimalNumber {
 public:
  DecimalNumber() = default;

  // Reads "  -1,234.50 ", "12.", ".5", "1E+16"; blanks around, one sign,
  // thousands grouping by "," in the whole part, one point, an optional
  // exponent (not with grouping). Anything else (empty, letters, two points,
  // "1,2,3") is nullopt.
  static std::optional<DecimalNumber> parse(const QString& text);

  bool isNegative() const { return negative_ && !isZero(); }
  bool isZero() const { return digits_.size() == 1 && digits_[0] == QLatin1Char('0'); }
  // Digits from the first to the last that is not zero: 1 for "100" and
  // "0.001", 5 for "1.2345". A number column keeps 15 of them exactly.
  int significantDigits() const { return int(digits_.size()); }
  DecimalNumber magnitude() const;
  // The number times 10^places.
  DecimalNumber shifted(int places) const;
  // Rounded to the given decimals, a half away from zero.
  DecimalNumber rounded(int decimals) const;
  // The digits of the whole part, without sign ("0" for a fraction below one).
  QString wholeDigits() const;
  // Plain decimal text without exponent or grouping: "12", "-0.25"; with at
  // least minDecimals decimals (padded with zeros).
  QString toText(int minDecimals = 0) const;
  double toDouble() const;

 private:
  void normalise();
  bool negative_ = false;
  QString digits_ = QStringLiteral("0");  // no leading zeros, "0" for zero
  int exponent_ = 0;                      // value = digits_ * 10^exponent_
};

}  // namespace mh
