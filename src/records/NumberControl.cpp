// Serial numbers such as "K00C0001" whose trailing digits count up, one per stored record, and the same counting for
// continuous page numbers; and part names written one character per line.
#include "NumberControl.h"

#include "platform/DaoDatabase.h"
#include "platform/DaoTypes.h"

namespace mh {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qsizetype digitRunStart(const QString& value) {
  qsizetype start = value.size();
  while (start > 0 && isDigit(value[start - 1])) --start;
  return start;
}

// A GLOB pattern for the numbers of value's series: its text before the
// trailing digits taken literally, then as many digits.
QString seriesPattern(const QString& value) {
  const qsizetype runStart = digitRunStart(value);
  QString pattern;
  for (qsizetype i = 0; i < runStart; ++i) {
    const QChar c = value[i];
    if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('['))
      pattern += QLatin1Char('[') + c + QLatin1Char(']');
    else
      pattern += c;
  }
  for (qsizetype i = runStart; i < value.size(); ++i) pattern += QStringLiteral("[0-9]");
  return pattern;
}

QString exhaustedRefusal(const QString& last) {
  return QStringLiteral("号码控制已用到") + last +
         QStringLiteral("，没有下一个号码了。\r\n请先在票据向导的第二步修改起始号码，再新增明细！");
}
}  // namespace

NextNumberResult NextNumberOf(const QString& value) {
  if (value.isEmpty()) return {NextNumberStatus::Empty, QString()};
  const qsizetype runStart = digitRunStart(value);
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
  if (state.value == QString::fromUtf8(kNumberOverflow))
    return QStringLiteral("号码控制已经超位，没有下一个号码了。\r\n请先在票据向导的第二步修改起始号码，再新增明细！");
  return exhaustedRefusal(state.value);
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

QString TakeSerialNumber(dao::Database& db, const QString& column, const QString& counter, QString* gaveWayTo) {
  if (gaveWayTo) gaveWayTo->clear();
  if (counter.isEmpty()) return counter;
  bool hasColumn = false;
  for (const dao::ColumnInfo& c : db.columns(QStringLiteral("pj_rec"))) hasColumn = hasColumn || c.name == column;
  if (!hasColumn) return counter;
  const QString quoted = dao::quoteIdentifier(column);
  if (digitRunStart(counter) == counter.size()) {
    // No digits to count on: the value can be used once.
    const bool used = db.scalar(QStringLiteral("SELECT 1 FROM pj_rec WHERE ") + quoted +
                                    QStringLiteral(" = ? COLLATE BINARY LIMIT 1"),
                                {counter})
                          .isValid();
    if (used) throw dao::Error(exhaustedRefusal(counter));
    return counter;
  }
  // Numbers of one series have the same width, so their text order is their
  // numeric order.
  const QVariant highest =
      db.scalar(QStringLiteral("SELECT MAX(") + quoted + QStringLiteral(" COLLATE BINARY) FROM pj_rec WHERE ") +
                    quoted + QStringLiteral(" GLOB ?"),
                {seriesPattern(counter)});
  const QString stored = highest.isNull() ? QString() : highest.toString();
  if (stored.isEmpty() || stored < counter) return counter;
  const NextNumberResult next = NextNumberOf(stored);
  if (next.status != NextNumberStatus::Ok) throw dao::Error(exhaustedRefusal(stored));
  if (gaveWayTo) {
    // A counter behind the stored numbers (a restored or imported file) may
    // itself be on no record at all.
    const bool counterStored =
        stored == counter || db.scalar(QStringLiteral("SELECT 1 FROM pj_rec WHERE ") + quoted +
                                           QStringLiteral(" = ? COLLATE BINARY LIMIT 1"),
                                       {counter})
                                 .isValid();
    *gaveWayTo = counterStored ? counter : stored;
  }
  return next.value;
}

}  // namespace mh
