// What a bill code and a category code may hold.
#include "BillCodeRules.h"

#include <QList>

#include "common/BillCode.h"
#include "platform/Gbk.h"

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

// Characters that show nothing or change how the text around them is shown:
// direction overrides and isolates, zero-width spaces and joiners, the byte
// order mark, line and paragraph separators, and halves of a character. A
// code holding one looks like another code that it is not.
bool hasInvisibleCharacter(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (text[i].isSurrogate()) return true;  // half of a character
  }
  for (const char32_t u : text.toUcs4()) {
    switch (QChar::category(u)) {
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        return true;
      default:
        break;
    }
  }
  return false;
}

// The first character the category file (GBK) cannot hold as it is, or "".
QString firstCharacterOutsideGbk(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  for (const uint u : characters) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&u), 1);
    if (gbk::decode(gbk::encode(one)) != one) return one;
  }
  return QString();
}

QString refusal(const QString& code, const QString& what, const QString& extra) {
  for (const QChar c : code)
    if (kForbidden.contains(c) || extra.contains(c))
      return what + QStringLiteral("中不能有字符“") + c + QStringLiteral("”。");
  if (code.contains(QStringLiteral(".."))) return what + QStringLiteral("中不能有“..”。");
  if (hasControlCharacter(code)) return what + QStringLiteral("中不能有控制字符。");
  if (hasInvisibleCharacter(code))
    return what + QStringLiteral("中不能有看不见的格式字符（如零宽字符、文字方向控制符）。");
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
  QString reason = refusal(code, QStringLiteral("大类代码"), kForbiddenInCategory);
  if (reason.isEmpty())
    if (const QString c = firstCharacterOutsideGbk(code); !c.isEmpty())
      reason = QStringLiteral("大类代码中的字符“") + c + QStringLiteral("”不能保存到类别文件中。");
  return reason;
}

QString CategoryNameRefusal(const QString& name) {
  const QString n = name.trimmed();
  if (n.isEmpty()) return QStringLiteral("【大类名称】不能为空白");
  if (hasControlCharacter(n)) return QStringLiteral("类别名称中不能有换行或控制字符。");
  if (hasInvisibleCharacter(n))
    return QStringLiteral("类别名称中不能有看不见的格式字符（如零宽字符、文字方向控制符）。");
  if (n.toUcs4().size() > kMaxCategoryNameLength)
    return QStringLiteral("类别名称最多%1个字。").arg(kMaxCategoryNameLength);
  if (const QString c = firstCharacterOutsideGbk(n); !c.isEmpty())
    return QStringLiteral("类别名称中的字符“") + c + QStringLiteral("”不能保存到类别文件中。");
  return QString();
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
