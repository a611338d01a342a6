#include "AutoModeCode.h"

namespace mh {

AutoModeCode::AutoModeCode(const QString& stored) : text_(stored) {
  if (!stored.isEmpty()) {
    mode_ = AutoModeOfLetter(stored[0]);
    modeIgnoringCase_ = AutoModeOfLetter(stored[0].toUpper());
  }
  if (stored.size() > 2) variant_ = stored[2];
}

int AutoModeCode::parameterBlock() const {
  const QString p = parameter().trimmed();
  if (p.isEmpty()) return -1;
  for (const QChar ch : p)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return -1;
  bool ok = false;
  const int k = p.toInt(&ok);
  return ok ? k : -1;
}

int AutoModeCode::leadingBlockNumber() const {
  const QString parameter = this->parameter();
  int digits = 0;
  while (digits < parameter.size() && parameter.at(digits).isDigit()) ++digits;
  return digits == 0 ? -1 : parameter.left(digits).toInt();
}

RoundedFormula RoundedFormula::split(const QString& parameter) {
  RoundedFormula r;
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
