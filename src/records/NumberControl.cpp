#include "NumberControl.h"

namespace mh {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}  // namespace

NextNumberResult NextNumberOf(const QString& value) {
  if (value.isEmpty()) return {NextNumberStatus::Empty, QString()};
  qsizetype runStart = value.size();
  while (runStart > 0 && isDigit(value[runStart - 1])) --runStart;
  if (runStart == value.size()) return {NextNumberStatus::NoDigits, QString()};
  // Counting on the digits themselves keeps the run's width and has no limit
  // of a machine integer.
  QString run = value.mid(runStart);
  qsizetype k = run.size() - 1;
  while (k >= 0 && run[k] == QLatin1Char('9')) run[k--] = QLatin1Char('0');
  if (k < 0) return {NextNumberStatus::AllNines, QString()};
  run[k] = QChar(run[k].unicode() + 1);
  return {NextNumberStatus::Ok, value.left(runStart) + run};
}

QString NextNumber(const QString& value) {
  const NextNumberResult next = NextNumberOf(value);
  switch (next.status) {
    case NextNumberStatus::Ok:
      return next.value;
    case NextNumberStatus::Empty:
      return QString();
    case NextNumberStatus::AllNines:
      return QString::fromUtf8(kNumberOverflow);
    case NextNumberStatus::NoDigits:
      return QString();
  }
  return QString();
}

QString VerticalText(const QString& text) {
  QString out;
  out.reserve(text.size() * 3);
  for (const QChar c : text) {
    out += QStringLiteral("\r\n");
    out += c;
  }
  return out;
}

NumberControlState OpenNumberControl(const QString& storedCounter,
                                     const std::function<bool(const QString&)>& isOnStoredRecord) {
  NumberControlState state{storedCounter, false};
  if (storedCounter.isEmpty() || NextNumberOf(storedCounter).status == NextNumberStatus::Ok) return state;
  if (storedCounter == QString::fromUtf8(kNumberOverflow))
    state.exhausted = true;
  else
    state.exhausted = !isOnStoredRecord || isOnStoredRecord(storedCounter);
  return state;
}

QString NewRecordRefusal(const NumberControlState& state) {
  if (!state.exhausted) return QString();
  const QString used = state.value == QString::fromUtf8(kNumberOverflow)
                           ? QStringLiteral("号码控制已经超位")
                           : QStringLiteral("号码控制已用到") + state.value;
  return used + QStringLiteral("，没有下一个号码了。\r\n请先在票据向导的第二步修改起始号码，再新增明细！");
}

bool AdvanceAfterStoredRecord(NumberControlState& state, QString* warning) {
  if (state.value.isEmpty()) return false;
  const NextNumberResult next = NextNumberOf(state.value);
  if (next.status == NextNumberStatus::Ok) {
    state.value = next.value;
    state.exhausted = false;
    return true;
  }
  state.exhausted = true;
  const QString why = next.status == NextNumberStatus::AllNines
                          ? QStringLiteral("号码控制已用到") + state.value + QStringLiteral("，再往后需要增加数位")
                          : QStringLiteral("号码控制") + state.value + QStringLiteral("不以数字结尾");
  if (warning)
    *warning = why + QStringLiteral("，不能自动递增。\r\n号码保持不变；请在票据向导的第二步修改起始号码后再新增明细。");
  return false;
}

}  // namespace mh
