#include "BillCodeRules.h"

#include "common/BillCode.h"

namespace mh::billtypes {
namespace {

// Characters no file name of the program folder may hold, and the quotes that
// would have ended a value in hand-written SQL elsewhere.
const QString kForbidden = QStringLiteral("\\/:*?\"'<>|");
const QString kForbiddenInCategory = QStringLiteral("=-;[]");
// data_ + code + .dat must stay within one file-name component.
constexpr int kMaxFileNameBytes = 255;

bool hasControlCharacter(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control) return true;
  return false;
}

QString refusal(const QString& code, const QString& what, const QString& extra) {
  for (const QChar c : code)
    if (kForbidden.contains(c) || extra.contains(c))
      return what + QStringLiteral("中不能有字符“") + c + QStringLiteral("”。");
  if (code.contains(QStringLiteral("..")))
    return what + QStringLiteral("中不能有“..”。");
  if (hasControlCharacter(code))
    return what + QStringLiteral("中不能有控制字符。");
  if ((QStringLiteral("data_") + code + QStringLiteral(".dat")).toUtf8().size() > kMaxFileNameBytes)
    return what + QStringLiteral("太长了。");
  return QString();
}

}  // namespace

QString BracketsToParens(QString code) {
  code.replace(QLatin1Char('['), QLatin1Char('('));
  code.replace(QLatin1Char(']'), QLatin1Char(')'));
  return code;
}

QString BillCodeRefusal(const QString& code) { return refusal(code, QStringLiteral("票据代码"), QString()); }

QString CategoryCodeRefusal(const QString& code) {
  return refusal(code, QStringLiteral("大类代码"), kForbiddenInCategory);
}

QString CategoryCodeOfLine(const QString& line) {
  const int eq = line.indexOf(QLatin1Char('='));
  return (eq < 0 ? line : line.left(eq)).trimmed();
}

QString ComposeBillCode(const QString& categoryCode, const QString& codeWithin) {
  return categoryCode + QLatin1Char('-') + codeWithin.trimmed();
}

QString ImportedBillCodeRefusal(const QString& billCode) {
  const QString category = CategoryCodeOf(billCode);
  const QString within = billCode.mid(category.size() + 1);
  if (category.isEmpty() || category.size() > 2 || billCode.mid(category.size(), 1) != QStringLiteral("-") ||
      within.trimmed().isEmpty() || within != within.trimmed())
    return QStringLiteral("票据代码“%1”不是“大类代码-代码”的形式。").arg(billCode);
  QString reason = CategoryCodeRefusal(category);
  if (reason.isEmpty()) reason = BillCodeRefusal(billCode);
  return reason;
}

}  // namespace mh::billtypes
