// Computes the automatic blocks of the shown record from their auto-mode codes, normalises every block's text and
// checks it against the block's statistic role, so that the record fits the typed columns it is stored in.
#include "BlockCalculator.h"

#include <cmath>

#include "billmodel/AutoModeCode.h"
#include "BillBlocks.h"
#include "BlockReferences.h"
#include "ChineseAmount.h"
#include "ChineseDigits.h"
#include "DecimalNumber.h"
#include "FormulaEvaluator.h"
#include "NumberControl.h"
#include "NumberDateText.h"

namespace mh {

namespace {

// Every message built here breaks its lines with carriage return and line feed.
const QString kCrLf = QStringLiteral("\r\n");

QString missingBlockProblem(const QString& reference) {
  return QStringLiteral("来源字块") + reference + QStringLiteral("不存在，无法计算;");
}

// One computation of a block; problem stays "" when it went well.
struct Computation {
  BillBlocks& model;
  int index;
  AutoModeCode code;
  QString problem;

  QString& text() { return model[index].text; }

  // The text of the block a parameter or list item names, or nullptr after
  // noting the problem.
  const QString* blockText(const QString& reference) {
    // Only ASCII digits after trimming make a block number: " 3 " reads block 3, while "3a", an
    // empty reference or a number too large for int is noted as no block number. Block 0, the
    // hidden template block, counts as present.
    const QString r = reference.trimmed();
    bool isNumber = !r.isEmpty();
    for (const QChar ch : r)
      if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) isNumber = false;
    const int k = isNumber ? r.toInt(&isNumber) : -1;
    if (!isNumber) {
      problem = QStringLiteral("来源字块号") + reference + QStringLiteral("不是字块号，无法计算;");
      return nullptr;
    }
    if (!model.hasBlock(k)) {
      problem = missingBlockProblem(r);
      return nullptr;
    }
    return &model[k].text;
  }

  // The block keeps its text when its source gives nothing to convert. A
  // block converting itself holds its own capitals by now, which are no
  // number or date; an empty block holds nothing its source did not give;
  // any other text is what an older source gave.
  void keptWithoutSource(const QString* source, const QString& why) {
    // Listed only when the source is another block and this block holds non-blank text; the caller
    // has already added the notice either way.
    if (source != &text() && !text().trimmed().isEmpty()) model.notComputed.append({index, why});
  }

  void amount(bool dividedByHundred) {
    const QString* source = blockText(code.parameter());
    if (!source) return;
    // The whole source is parsed first and, failing that, what DigitsOnly keeps of it; when
    // neither parses, the block keeps its text.
    auto number = DecimalNumber::parse(*source);
    if (!number) number = DecimalNumber::parse(DigitsOnly(*source));
    if (!number) {
      const QString why = QStringLiteral("自动方式来源[字块") + code.parameter() + QStringLiteral("]不是数字") + kCrLf +
                          *source + kCrLf + kCrLf + QStringLiteral("或者不需要进行转换！");
      model.notices.append({EngineNotice::Kind::Error, why, QStringLiteral("自动转换成金额大写")});
      keptWithoutSource(source, why);
      return;
    }
    // Mode 2 holds amounts kept in fen: every source is divided by 100.
    if (dividedByHundred) *number = number->shifted(-2);
    bool tooLarge = false;
    // The capitals are written even when the amount is too large; the message then goes both to
    // the notices and to notComputed.
    text() = AmountInCapitals(*number, &tooLarge);
    if (tooLarge) {
      model.notices.append({EngineNotice::Kind::Plain, QString::fromUtf8(kAmountTooLargeMessage), {}});
      model.notComputed.append({index, QString::fromUtf8(kAmountTooLargeMessage)});
    }
  }

  void digitCapitals(bool monthOrDay) {
    const QString* source = blockText(code.parameter());
    if (!source) return;
    const QString capitals = monthOrDay ? MonthDayDigitsAsCapitals(*source) : DigitsAsCapitals(*source);
    if (!capitals.isEmpty()) text() = capitals;
  }

  void dateCapitals(bool withUnits) {
    const QString* source = blockText(code.parameter());
    if (!source) return;
    // The source is trimmed before it is read as a date; a failure is only a warning.
    const auto date = DateFromText(source->trimmed());
    if (!date) {
      const QString why = QStringLiteral("日期格式不对，正确格式为：2018-03-17 2018/03/17");
      model.notices.append({EngineNotice::Kind::Warning, why, {}});
      keptWithoutSource(source, why);
      return;
    }
    // The year is padded to four digits first, so year 987 is written as the capitals of 0987.
    const QString year = DigitsAsCapitals(QString::number(date->year()).rightJustified(4, QLatin1Char('0')));
    const QString month = MonthCapital(date->month());
    const QString day = DayCapital(date->day());
    if (withUnits)
      text() = year + QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日");
    else
      text() = year + QLatin1Char(' ') + month + QLatin1Char(' ') + day;
  }

  void capitalsToDigits() {
    const QString* source = blockText(code.parameter());
    if (source) text() = CapitalsAsDigits(*source);
  }

  void formula(const QString& parameter) {
    const RoundedFormula f = RoundedFormula::split(parameter);
    // Block references in the formula are resolved against the model; a missing one is a problem
    // and leaves the text unchanged.
    const ArithmeticText arithmetic = FormulaToArithmetic(f.formula, model);
    if (!arithmetic.ok()) {
      problem = missingBlockProblem(arithmetic.missingReference);
      return;
    }
    const QString result = EvaluateFormula(arithmetic.text);
    if (!f.hasSuffix) {
      text() = result;  // "公式错" included: the user sees what went wrong
      return;
    }
    // A rounding suffix needs a number: when the result does not read as one, the text keeps its
    // older value and the problem is reported.
    const auto value = NumberFromText(result);
    if (!value) {
      problem = QStringLiteral("公式") + f.formula + QStringLiteral("算不出数字(") + result +
                QStringLiteral(")，无法取舍小数位;");
      return;
    }
    bool suffixOk = false;
    const int decimals = f.suffix.toInt(&suffixOk);
    // Suffix "-1" rounds to a whole number; "0" takes the floor first, so 2.7 gives 2 and -2.5
    // gives -3; "1" to "10" keep that many decimals. Any other suffix, such as "11" or "x", is a
    // problem and the text is left as it was.
    if (suffixOk && decimals == -1) {
      text() = RoundedText(*value, 0);
    } else if (suffixOk && decimals == 0) {
      text() = RoundedText(std::floor(*value), 0);  // written out in full, never 1E+16
    } else if (suffixOk && decimals >= 1 && decimals <= 10) {
      text() = RoundedText(*value, decimals);
    } else {
      problem = QStringLiteral("小数位设置$") + f.suffix + QStringLiteral("不对，无法取舍;");
    }
  }

  void referenceOrFormula() {
    // A parameter that is one whole number copies that block, so "5" takes block 5's text;
    // anything else, such as "3+4", is evaluated as a formula.
    if (code.parameterBlock() >= 0) {
      const QString* source = blockText(code.parameter());
      if (source) text() = *source;
      return;
    }
    formula(code.parameter());
  }

  void concatenation() {
    // Items are split at "~": "1~'-'~2" joins block 1's text, a hyphen and block 2's text. Fewer
    // than two items empties the block; the first item that is neither quoted nor a block number
    // stops the work with the text unchanged.
    const QStringList items = code.parameter().split(QLatin1Char('~'));
    if (items.size() < 2) {
      text().clear();
      return;
    }
    QString joined;
    for (const QString& item : items) {
      if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\''))) {
        joined += item.mid(1, item.size() - 2);
        continue;
      }
      if (AutoModeCode::compose(AutoMode::BlockComposition, SourceOption::Concatenation, item).parameterBlock() < 0) {
        problem = QStringLiteral("拼合项") + item + QStringLiteral("既不是字块号也不是'文字'，无法计算;");
        return;
      }
      const QString* source = blockText(item);
      if (!source) return;
      joined += *source;
    }
    text() = joined;
  }

  void joinedDate() {
    // The first three items, split at "/", must each name a block; their texts "x", "y", "z" give
    // "x/y/z". Fewer than three items leave the text unchanged without a problem, and extra items
    // are ignored.
    const QStringList items = code.parameter().split(QLatin1Char('/'));
    if (items.size() < 3) return;
    QString joined;
    for (int k = 0; k < 3; ++k) {
      const QString* source = blockText(items[k]);
      if (!source) return;
      joined += (k ? QStringLiteral("/") : QString()) + *source;
    }
    text() = joined;
  }

  void run() {
    // Modes not listed compute nothing, and under block composition an unknown source option
    // leaves the text as it was.
    switch (code.mode()) {
      case AutoMode::AmountCapitals: amount(false); break;
      case AutoMode::FenAmountCapitals: amount(true); break;
      case AutoMode::DigitCapitals: digitCapitals(false); break;
      case AutoMode::MonthDayCapitals: digitCapitals(true); break;
      case AutoMode::DateCapitals: dateCapitals(true); break;
      case AutoMode::BareDateCapitals: dateCapitals(false); break;
      case AutoMode::CapitalsToDigits: capitalsToDigits(); break;
      case AutoMode::BlockReference: referenceOrFormula(); break;
      case AutoMode::BlockComposition:
        switch (code.sourceOption()) {
          case SourceOption::Concatenation:
            concatenation();
            break;
          case SourceOption::JoinedDate:
            joinedDate();
            break;
          case SourceOption::Arithmetic:
            formula(code.parameter());
            break;
          default:
            break;
        }
        break;
      case AutoMode::NumberControl:
        // Only a new record that is not saved yet takes the counter's value,
        // the very number its save will store; a saved record keeps the
        // number it was stored with, on screen and on every print.
        if (model.newRecordPending) text() = model.numberControl.value;
        break;
      case AutoMode::PartName: text() = VerticalText(model.partName); break;
      case AutoMode::Signature: text() = model[index].defaultText; break;
      default: break;  // "0", "E" page numbers, "F" photos
    }
  }
};

// Applied to every block, computing or not: "[a~b]" becomes "(a-b)".
void normalise(QString& text) {
  text.replace(QLatin1Char('['), QLatin1Char('('));
  text.replace(QLatin1Char(']'), QLatin1Char(')'));
  text.replace(QLatin1Char('~'), QLatin1Char('-'));
}

// May change the text: an empty date-role block receives the short date of the model's day, or of
// the system date when that day is invalid, before the check. An empty amount-role block passes;
// other roles are never checked.
QString roleProblem(BillBlocks& model, int index) {
  BillBlock& block = model[index];
  const StatisticRole role = block.statRole.role();
  if (role == StatisticRole::Date) {
    if (block.text.isEmpty())
      block.text = ShortDateText(model.today.isValid() ? model.today : QDate::currentDate());
    return IsDateText(block.text) ? QString() : QString::fromUtf8(kTimeRoleProblem);
  }
  if (role == StatisticRole::Amount) {
    return block.text.isEmpty() || IsNumericText(block.text) ? QString() : QString::fromUtf8(kAmountRoleProblem);
  }
  return QString();
}

}  // namespace

// The layout is "字块" and the index, the code in 【自动方式…】, a line break, the converted text in
// 转换后【…】, a blank line, then the problems.
QString BlockProblemMessage(int index, const QString& code, const QString& text, const QString& problem) {
  return QStringLiteral("字块") + QString::number(index) + QStringLiteral("【自动方式") + code +
         QStringLiteral("】") + kCrLf + QStringLiteral("转换后【") + text + QStringLiteral("】") + kCrLf + kCrLf +
         problem;
}

// An index outside 1..count returns "" and changes nothing. The steps run in order: compute when
// the code has more than four characters, normalise, then check the role. The message therefore
// shows the text after normalising and any date fill, with the computation and role problems
// joined.
QString CalcAutoBlock(BillBlocks& model, int index) {
  if (index < 1 || index > model.count()) return QString();
  Computation computation{model, index, model[index].autoMode, QString()};
  if (computation.code.computes()) computation.run();
  normalise(model[index].text);
  const QString problem = computation.problem + roleProblem(model, index);
  if (problem.isEmpty()) return QString();
  return BlockProblemMessage(index, model[index].autoMode.text(), model[index].text, problem);
}

// Outside record entry nothing is computed or normalised. Blocks run once from 1 to n, so block 2
// copying block 5 sees block 5's text from before this pass. Each message is preceded by a line
// break, so a non-empty result starts with one.
QString RecalcAutoBlocks(BillBlocks& model) {
  if (!model.locked) return QString();
  QString collected;
  for (int i = 1; i <= model.count(); ++i) {
    const QString problem = CalcAutoBlock(model, i);
    if (!problem.isEmpty()) collected += kCrLf + problem;
  }
  return collected;
}

}  // namespace mh
