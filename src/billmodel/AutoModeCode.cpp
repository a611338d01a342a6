// A block's auto-mode code, read by position: the mode character, "/", the variant character, "/", then the parameter
// ("A/2/(3+'63')/'100'$2").
#include "AutoModeCode.h"

namespace mh {

namespace {

// The options in the order of their stored characters "A", "1", "2", "3";
// a mode "B" code has no "A".
constexpr SourceOption kOneSource[4] = {SourceOption::OwnText, SourceOption::OtherBlock, SourceOption::Calculation,
                                        SourceOption::EqualToBlock};
// Index 0 is None because a mode B code writes no "A".
constexpr SourceOption kSeveralSources[4] = {SourceOption::None, SourceOption::Concatenation, SourceOption::JoinedDate,
                                             SourceOption::Arithmetic};
const char16_t kOptionLetters[4] = {u'A', u'1', u'2', u'3'};

// The letter is read by the mode: "1" gives Concatenation after B and OtherBlock after 1..7 or A;
// other modes always give None.
SourceOption optionOfLetter(AutoMode mode, QChar letter) {
  if (!IsDerivedAutoMode(mode)) return SourceOption::None;
  const SourceOption* options = mode == AutoMode::BlockComposition ? kSeveralSources : kOneSource;
  for (int k = 0; k < 4; ++k)
    if (letter == kOptionLetters[k]) return options[k];
  return SourceOption::None;
}

QChar letterOfOption(SourceOption option) {
  for (int k = 0; k < 4; ++k)
    if (kOneSource[k] == option || (k > 0 && kSeveralSources[k] == option)) return QChar(kOptionLetters[k]);
  return QChar(u'0');
}

}  // namespace

AutoModeCode::AutoModeCode(const QString& stored) : text_(stored) {
  if (!stored.isEmpty()) {
    mode_ = AutoModeOfLetter(stored[0]);
    // Both readings come from the first character: "b/1/x" has mode Unknown, modeIgnoringCase
    // BlockComposition and, read by the latter, option Concatenation.
    modeIgnoringCase_ = AutoModeOfLetter(stored[0].toUpper());
  }
  if (stored.size() > 2) sourceOption_ = optionOfLetter(modeIgnoringCase_, stored[2]);
}

AutoModeCode AutoModeCode::compose(AutoMode mode, SourceOption option, const QString& parameter) {
  // compose(BlockReference, Calculation, "3+1") gives "A/2/3+1".
  return AutoModeCode(QString(LetterOfAutoMode(mode)) + u'/' + letterOfOption(option) + u'/' + parameter);
}

int AutoModeCode::parameterBlock() const {
  // Only trimmed ASCII digits count: " 12 " gives 12; "3+1", "" and a number too large for int
  // give -1.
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
  // The last "$" splits, so "a$b$2" gives formula "a$b" and suffix "2"; only the suffix is
  // trimmed, and "x$" has an empty suffix.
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
