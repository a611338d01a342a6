#pragma once
// The contents of the category tree, worked out from the rows of zhong and
// the category names of billsort.ini, free of any widget.
#include <QString>
#include <QVector>
#include <functional>

namespace mh {

struct BillTypeRow {
  QString code;  // 票据代码
  QString name;  // 票种名称
};

struct CategoryEntry {
  QString code;  // category code (CategoryCodeOf)
  QString name;  // from billsort.ini, "" when the code is not listed there
  int count = 0; // bill types in the category
  // "code.name(count)", the text of the category node.
  QString nodeText() const;
};

namespace tree {

// Key prefixes and fixed keys of the tree's nodes.
inline constexpr const char* kWebSiteKey = "s";
inline constexpr const char* kWizardKey = "a";
inline constexpr const char* kAllBillsKey = "b";
inline constexpr const char* kCategoryKeyPrefix = "Son";
inline constexpr const char* kBillTypeKeyPrefix = "gPon";

// The categories of the rows, ordered by category code, each named by
// nameOf(code).
QVector<CategoryEntry> Categories(const QVector<BillTypeRow>& rows,
                                  const std::function<QString(const QString&)>& nameOf);

// The bill types of one category, ordered by bill code.
QVector<BillTypeRow> BillTypesOf(const QVector<BillTypeRow>& rows, const QString& categoryCode);

// Status-bar text of the tree counts: "已用票据", categories, "个大类,", bill types, "个品种".
QString CountsText(int categories, int billTypes);

// "[code]name", the text of a bill-type node.
QString BillTypeNodeText(const BillTypeRow& row);

// The bill code in a bill-type node's text: from the second character up to
// the first "]" after it (the rest of the text when there is none).
QString BillCodeFromNodeText(const QString& text);

}  // namespace tree
}  // namespace mh
