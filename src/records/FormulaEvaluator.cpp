// The arithmetic of the automatic blocks: "+", "-", "*", "/" and parentheses over decimal numbers by the
// ordinary rules, in double precision.
#include "FormulaEvaluator.h"

#include <QStringView>
#include <cmath>

#include "NumberDateText.h"

namespace mh {

namespace {

// Deeper nesting than this is no formula anyone writes; refusing it keeps a
// pasted run of parentheses from exhausting the stack.
constexpr int kMaxDepth = 200;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Recursive descent over the text; every rule computes its value at once.
//   sum     := product (("+" | "-") product)*
//   product := signed (("*" | "/") signed)*
//   signed  := "-" signed | primary
//   primary := number | "(" sum ")"
class FormulaReader {
 public:
  explicit FormulaReader(const QString& text) : s_(text) {}

  bool read(double& result) {
    result = sum();
    skipBlanks();
    return ok_ && pos_ == s_.size() && std::isfinite(result);
  }

 private:
  void skipBlanks() {
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
  }
  bool take(QChar c) {
    skipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  double fail() {
    ok_ = false;
    return 0;
  }

  double sum() {
    double v = product();
    while (ok_) {
      if (take(QLatin1Char('+')))
        v += product();
      else if (take(QLatin1Char('-')))
        v -= product();
      else
        break;
      if (!std::isfinite(v)) return fail();
    }
    return v;
  }

  double product() {
    double v = signedValue();
    while (ok_) {
      if (take(QLatin1Char('*'))) {
        v *= signedValue();
      } else if (take(QLatin1Char('/'))) {
        const double divisor = signedValue();
        if (!ok_ || divisor == 0) return fail();
        v /= divisor;
      } else {
        break;
      }
      if (!std::isfinite(v)) return fail();
    }
    return v;
  }

  double signedValue() {
    if (++depth_ > kMaxDepth) return fail();
    double v;
    if (take(QLatin1Char('-')))
      v = -signedValue();
    else
      v = primary();
    --depth_;
    return v;
  }

  double primary() {
    if (!ok_) return 0;
    if (take(QLatin1Char('('))) {
      const double v = sum();
      if (!take(QLatin1Char(')'))) return fail();
      return v;
    }
    skipBlanks();
    return number();
  }

  double number() {
    const int start = pos_;
    int mantissaDigits = 0;
    while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_, ++mantissaDigits;
    if (pos_ < s_.size() && s_[pos_] == QLatin1Char('.')) {
      ++pos_;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return fail();
    if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('E') || s_[pos_] == QLatin1Char('e'))) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('+') || s_[pos_] == QLatin1Char('-'))) ++pos_;
      int expDigits = 0;
      while (pos_ < s_.size() && isDigit(s_[pos_])) ++pos_, ++expDigits;
      if (expDigits == 0) return fail();
    }
    bool converted = false;
    const double v = QStringView(s_).mid(start, pos_ - start).toDouble(&converted);
    if (!converted || !std::isfinite(v)) return fail();
    return v;
  }

  const QString& s_;
  qsizetype pos_ = 0;
  int depth_ = 0;
  bool ok_ = true;
};

// True when the parenthesis opening the text closes at its last character.
bool enclosedInParentheses(const QString& t) {
  if (t.size() < 2 || t.front() != QLatin1Char('(') || t.back() != QLatin1Char(')')) return false;
  int level = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('('))
      ++level;
    else if (t[i] == QLatin1Char(')') && --level == 0)
      return i == t.size() - 1;
  }
  return false;
}

// A single number with at most a leading minus, as the user wrote it: the
// evaluator hands it back untouched, so "007" keeps its zeros.
bool isLoneNumber(const QString& t) {
  const QString trimmed = t.trimmed();
  if (trimmed.isEmpty()) return false;
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (c == QLatin1Char('-') && i == 0) continue;
    if (!isDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('E') && c != QLatin1Char('e')) return false;
  }
  double ignored;
  return FormulaReader(trimmed).read(ignored);
}

}  // namespace

QString EvaluateFormula(const QString& formula) {
  QString inner = formula;
  for (int layer = 0; layer < kMaxDepth && enclosedInParentheses(inner); ++layer)
    inner = inner.mid(1, inner.size() - 2);
  if (isLoneNumber(inner)) return inner;
  double value = 0;
  if (!FormulaReader(formula).read(value)) return QString::fromUtf8(kFormulaError);
  return NumberToText(value);
}

}  // namespace mh
