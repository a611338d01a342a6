// The contents of the category tree, worked out from the rows of zhong and the category names of billsort.ini.
#include "CategoryTreeModel.h"

#include <QMap>

#include "common/BillCode.h"

namespace mh {

QString CategoryEntry::nodeText() const {
  return code + QStringLiteral(".") + name + QStringLiteral("(") + QString::number(count) + QStringLiteral(")");
}

namespace tree {

QVector<CategoryEntry> Categories(const QVector<BillTypeRow>& rows,
                                  const std::function<QString(const QString&)>& nameOf) {
  // Codes compare without regard to case, as the database groups them.
  QMap<QString, CategoryEntry> byKey;
  for (const BillTypeRow& row : rows) {
    const QString code = CategoryCodeOf(row.code);
    CategoryEntry& entry = byKey[code.toCaseFolded()];
    // Only the first row of a category sets its code, so the spelling that row uses is the one
    // kept and shown, and later rows that differ only in case just add to its count.
    if (entry.count == 0) entry.code = code;
    ++entry.count;
  }
  QVector<CategoryEntry> result;
  result.reserve(byKey.size());
  // The map iterates in order of the case-folded key, which is what orders the categories.
  for (CategoryEntry entry : byKey) {
    // With an empty nameOf every category gets an empty name.
    entry.name = nameOf ? nameOf(entry.code) : QString();
    result.append(entry);
  }
  return result;
}

QVector<BillTypeRow> BillTypesOf(const QVector<BillTypeRow>& rows, const QString& categoryCode) {
  QVector<BillTypeRow> result;
  for (const BillTypeRow& row : rows) {
    if (CategoryCodeOf(row.code).compare(categoryCode, Qt::CaseInsensitive) == 0) result.append(row);
  }
  // Stable, so bill codes that differ only in case keep the order the rows came in.
  std::stable_sort(result.begin(), result.end(), [](const BillTypeRow& a, const BillTypeRow& b) {
    return a.code.compare(b.code, Qt::CaseInsensitive) < 0;
  });
  return result;
}

QString CountsText(int categories, int billTypes) {
  return QStringLiteral("已用票据") + QString::number(categories) + QStringLiteral("个大类,") +
         QString::number(billTypes) + QStringLiteral("个品种");
}

QString BillTypeNodeText(const BillTypeRow& row) {
  return QStringLiteral("[") + row.code + QStringLiteral("]") + row.name;
}

QString BillCodeFromNodeText(const QString& text) {
  // The search starts after the opening "[": "[A01]Bill" gives close = 4, and mid(1, 3) is "A01".
  const int close = text.indexOf(QLatin1Char(']'), 1);
  return close < 0 ? text.mid(1) : text.mid(1, close - 1);
}

}  // namespace tree
}  // namespace mh
