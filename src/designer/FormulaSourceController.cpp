// What the formula-source dialog FormulaSourceDialog does, free of widgets: it asks the source of one derived block
// (modes "1".."7", "A", "B") and turns the user's choice into the block's complete auto-mode code.
#include "FormulaSourceController.h"

#include "billmodel/AutoModeCode.h"
#include "billmodel/BlockNumber.h"

namespace mh {

namespace {

// Writes value only when the whole string converts to an int, so a failed parse leaves the
// caller's number as it was; value may be null when only the test is wanted.
bool isWholeNumber(const QString& s, int* value) {
  bool ok = false;
  const int v = s.toInt(&ok);
  if (ok && value) *value = v;
  return ok;
}

// A formula and the rounding setting after its last "$".
void splitRounding(const QString& s, QString* formula, QString* setting) {
  // Splits at the last "$" only: "2*3$1" gives formula "2*3" and setting "1", and a string without
  // "$" gives an empty setting, which setRoundingFromSetting turns into no rounding chosen (-1).
  const int at = s.lastIndexOf(u'$');
  if (at < 0) {
    *formula = s;
    setting->clear();
  } else {
    *formula = s.left(at);
    *setting = s.mid(at + 1);
  }
}

}  // namespace

const QStringList& FormulaSourceController::roundingItems() {
  // Built once: twelve items, where positions 0 and 1 keep no decimals (rounded or cut) and
  // positions 2..11 keep 1..10 decimals.
  static const QStringList items = [] {
    QStringList l{QStringLiteral("计算结果不保留小数，小数四舍五入"), QStringLiteral("计算结果不保留小数，抹去小数位")};
    for (int k = 1; k <= 10; ++k) l << QStringLiteral("计算结果保留%1位小数").arg(k);
    return l;
  }();
  return items;
}

// Inverse of setRoundingFromSetting: position 0 gives "$-1", 1 gives "$0", 5 gives "$4"; any other
// position, including -1 for none chosen, adds no suffix.
QString FormulaSourceController::roundingSuffix(int position) {
  if (position == 0) return QStringLiteral("$-1");
  if (position == 1) return QStringLiteral("$0");
  if (position >= 2 && position <= 11) return QStringLiteral("$") + QString::number(position - 1);
  return QString();
}

void FormulaSourceController::prepare(int i, const QString& code, const QStringList& mnemonics,
                                      const QString& modeItem) {
  *this = FormulaSourceController{};
  block_ = i;
  const AutoModeCode parsed(code);
  mode_ = parsed.modeIgnoringCase();
  caption_ = QStringLiteral("【字块") + QString::number(i) + QStringLiteral("】自动方式为：") + modeItem;
  explanation_ = QStringLiteral("第【") + QString::number(i) + QLatin1Char('.') + mnemonics.value(blockIndexOf(i)) +
                 QStringLiteral("】字块不需要输入，它会根据你指定的来源字块中的数字自动变换。");
  // mnemonics holds block 1 at index 0.
  for (BlockNumber j(1); j.index() < mnemonics.size(); ++j) {
    // List position p holds block p+1, which is why select(i - 1) picks block i itself.
    list_ << QStringLiteral("字块 ") + QString::number(j.stored()) + QLatin1Char('.') + mnemonics.at(j.index());
  }
  QString setting;
  if (!parsed.computes()) {
    // No source yet: offer the likeliest one.
    if (mode_ == AutoMode::BlockComposition) {
      select(i - 1);
      chooseOption(0);
    } else if (mode_ == AutoMode::BlockReference) {
      visible_ = {false, false, true, true};
      chooseOption(3);
      // Offers the block just before: for i = 5 the list selects position 3, block 4, and the text
      // reads "4".
      select(i > 2 ? i - 2 : 0);
      text_ = QString::number(selection_ + 1);
    } else {
      visible_ = {true, true, false, false};
      chooseOption(0);
      select(i - 1);
    }
    // setting is still empty here, so rounding_ becomes -1.
    setRoundingFromSetting(setting);
    return;
  }
  const QString s = parsed.parameter();
  if (mode_ == AutoMode::BlockComposition) {
    switch (parsed.sourceOption()) {
      case SourceOption::Concatenation:
        chooseOption(0);
        text_ = s;
        break;
      case SourceOption::JoinedDate:
        chooseOption(1);
        text_ = s;
        break;
      case SourceOption::Arithmetic:
        chooseOption(2);
        splitRounding(s, &text_, &setting);
        break;
      // Any other stored option keeps the option the reset left.
      default:
        break;
    }
    setRoundingFromSetting(setting);
    return;
  }
  visible_ = mode_ == AutoMode::BlockReference ? std::array<bool, 4>{false, false, true, true}
                                               : std::array<bool, 4>{true, true, false, false};
  int n = 0;
  // A bare number equal to the block's own (block 6 storing "6") means own text; another number
  // (block 6 storing "3") selects block 3; anything else is a formula, e.g. "2*3$1" gives text
  // "2*3" and rounding position 2.
  if (isWholeNumber(s, &n) && n == i) {
    chooseOption(0);
    select(i - 1);
    text_ = QString::number(i);
  } else if (isWholeNumber(s, &n)) {
    chooseOption(mode_ == AutoMode::BlockReference ? 3 : 1);
    select(n - 1);
    text_ = s;
  } else {
    chooseOption(2);
    splitRounding(s, &text_, &setting);
  }
  setRoundingFromSetting(setting);
}

void FormulaSourceController::select(int position) {
  // A position outside the list leaves the selection as it is.
  if (position >= 0 && position < list_.size()) selection_ = position;
}

void FormulaSourceController::setRoundingFromSetting(const QString& setting) {
  int k = 0;
  if (setting == QLatin1String("-1")) rounding_ = 0;
  else if (setting == QLatin1String("0")) rounding_ = 1;
  else if (isWholeNumber(setting, &k) && k >= 1 && k <= 10) rounding_ = k + 1;
  else rounding_ = -1;
}

bool FormulaSourceController::optionVisible(int k) const {
  // With several sources the first three options show whatever visible_ holds.
  if (multiSource()) return k >= 0 && k <= 2;
  return k >= 0 && k <= 3 && visible_[k];
}

bool FormulaSourceController::roundingVisible() const { return option_ == 2 && (multiSource() || visible_[2]); }

void FormulaSourceController::chooseOption(int k) {
  option_ = k;
  // The single-source own-text option fixes the text to the block's own number and locks it; any
  // other option starts from an empty, editable text.
  if (!multiSource() && k == 0) {
    // The block converts its own text.
    text_ = QString::number(block_);
    textEnabled_ = false;
    select(block_ - 1);
  } else {
    text_.clear();
    textEnabled_ = true;
  }
}

// Returns the refusal to show, or an empty string when the click was taken; numbers outside the
// list are ignored without a message.
QString FormulaSourceController::clickBlock(int b) {
  if (b < 1 || b > list_.size()) return QString();
  if (!multiSource() && option_ == 0) {
    if (b != block_) {
      // In own-text mode a click elsewhere snaps the selection back to the block itself.
      selection_ = block_ - 1;
      return QStringLiteral("您欲转换自身字块，但点选择的与之有冲突！");
    }
    selection_ = b - 1;
    return QString();
  }
  if (b == block_) {
    selection_ = -1;
    return multiSource() ? QStringLiteral("多字块组合，不能包括自身哦！")
                         : QStringLiteral("您欲转换其他字块，但选择的与之有冲突，请重新点选一个！");
  }
  selection_ = b - 1;
  // A taken click appends the block number to the text as it stands, with nothing put between.
  text_ += QString::number(b);
  return QString();
}

void FormulaSourceController::chooseRounding(int position) {
  if (position >= 0 && position < roundingItems().size()) rounding_ = position;
}

// Returns the refusal to show, or empty once code_ is built; stopIcon tells the caller to show the
// stop icon instead of the usual one.
QString FormulaSourceController::confirm(bool* stopIcon) {
  if (stopIcon) *stopIcon = false;
  QString s = text_.trimmed();
  s.remove(u' ');
  if (s.isEmpty() || s == QLatin1String("=")) return QStringLiteral("不能为空白哦");
  if (option_ < 0) return QStringLiteral("请先选择一种来源方式！");
  const QString suffix = option_ == 2 ? roundingSuffix(rounding_) : QString();
  if (multiSource()) {
    const QString self = QString::number(block_);
    const int first = s.indexOf(self);
    // Refused when the block's own number starts or ends the text, or when its first occurrence
    // has anything but a quote just before it.
    if (s.startsWith(self) || s.endsWith(self) || (first > 0 && s.at(first - 1) != u'\'')) {
      if (stopIcon) *stopIcon = true;
      return QStringLiteral("多字块拼接或者计算时，不允许引用字块") + self + QStringLiteral("自身！");
    }
    // The option index picks the source kind, so option_ must lie within 0..2 here and within 0..3
    // below.
    static constexpr SourceOption kinds[3] = {SourceOption::Concatenation, SourceOption::JoinedDate,
                                              SourceOption::Arithmetic};
    code_ = AutoModeCode::compose(mode_, kinds[option_], text_ + suffix).text();
  } else {
    static constexpr SourceOption kinds[4] = {SourceOption::OwnText, SourceOption::OtherBlock,
                                              SourceOption::Calculation, SourceOption::EqualToBlock};
    code_ = AutoModeCode::compose(mode_, kinds[option_], text_ + suffix).text();
  }
  // After confirming, the text holds the complete code, and decided_ marks it as final.
  text_ = code_;
  decided_ = true;
  return QString();
}

void FormulaSourceController::postpone() {
  // Postponing withdraws any earlier decision.
  postponed_ = true;
  decided_ = false;
}

}  // namespace mh
