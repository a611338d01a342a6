// Formulas written in block numbers: "(2+4)*7+'58'" is block 2 plus block 4, times block 7, plus the constant 58.
#include "BlockReferences.h"

#include "BillBlocks.h"
#include "DecimalNumber.h"

namespace mh {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

QString DigitsOnly(const QString& text) {
  QString out;
  bool pointTaken = false;
  for (const QChar c : text) {
    if (isDigit(c)) {
      out += c;
    } else if (c == QLatin1Char('.') && !pointTaken) {
      out += c;
      pointTaken = true;
    }
  }
  return out;
}

QString BlockNumericContent(const QString& text) {
  // A number the program wrote in the exponent form (a formula result of
  // 1E+16 or 1E-05) is written out in full; its digits alone would read as
  // 116 or 105.
  if (text.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
    if (const auto number = DecimalNumber::parse(text)) return number->toText();
  }
  const QString digits = DigitsOnly(text);
  if (digits.isEmpty()) return QStringLiteral("0");
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(u'－'))
    return QLatin1Char('-') + digits;
  return digits;
}

ArithmeticText FormulaToArithmetic(const QString& formula, const BillBlocks& blocks) {
  const QString t = QLatin1Char('(') + formula + QLatin1Char(')');
  ArithmeticText result;
  QString& out = result.text;
  qsizetype runStart = -1;      // start of the open digit run, -1 = none
  qsizetype literalStart = -1;  // position after the opening quote, -1 = outside
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (literalStart >= 0) {
      if (c == QLatin1Char('\'')) {
        out += t.mid(literalStart, i - literalStart);
        literalStart = -1;
        runStart = -1;  // a run left open before the literal is no reference
      }
      continue;
    }
    if (isDigit(c)) {
      if (runStart < 0) runStart = i;
      continue;
    }
    if (c == QLatin1Char('\'')) {
      literalStart = i + 1;
      continue;
    }
    if (runStart >= 0) {
      const QString reference = t.mid(runStart, i - runStart);
      bool isNumber = false;
      const int k = reference.toInt(&isNumber);
      if (!isNumber || !blocks.hasBlock(k)) {
        result.missingBlock = isNumber ? k : -1;
        result.missingReference = reference;
        return result;
      }
      out += BlockNumericContent(blocks[k].text);
      runStart = -1;
    }
    if (c != QLatin1Char('.')) out += c;
  }
  if (out.startsWith(QLatin1Char('(')) && out.endsWith(QLatin1Char(')'))) out = out.mid(1, out.size() - 2);
  return result;
}

}  // namespace mh
