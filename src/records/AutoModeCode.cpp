/*
 * Splits a stored auto-mode code by character position, reads block numbers from its parameter and
 * cuts a formula's rounding suffix at its last dollar sign.
 */
#include "AutoModeCode.h"

namespace mh {

// Positions are fixed: "A/2/(3+'63')" gives mode A, variant 2, parameter "(3+'63')"; a shorter
// code leaves the missing parts null or empty.
AutoModeCode AutoModeCode::parse(const QString& code) {
  AutoModeCode c;
  c.code = code;
  if (!code.isEmpty()) c.mode = code[0];
  if (code.size() > 2) c.variant = code[2];
  c.parameter = code.mid(4);
  return c;
}

int AutoModeCode::parameterBlock() const {
  const QString p = parameter.trimmed();
  if (p.isEmpty()) return -1;
  for (const QChar ch : p)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return -1;
  bool ok = false;
  const int k = p.toInt(&ok);
  return ok ? k : -1;
}

int AutoModeCode::leadingBlockNumber() const {
  int digits = 0;
  while (digits < parameter.size() && parameter.at(digits).isDigit()) ++digits;
  return digits == 0 ? -1 : parameter.left(digits).toInt();
}

RoundedFormula RoundedFormula::split(const QString& parameter) {
  RoundedFormula r;
  // With "a$b$2", the formula is "a$b" and the suffix "2".
  const auto dollar = parameter.lastIndexOf(QLatin1Char('$'));
  if (dollar < 0) {
    r.formula = parameter;
    return r;
  }
  r.formula = parameter.left(dollar);
  r.hasSuffix = true;
  r.suffix = parameter.mid(dollar + 1).trimmed();
  return r;
}

}  // namespace mh
