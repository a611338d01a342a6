#pragma once
// What one print call puts on paper: how many sheets (copies times parts of a
// multi-part bill), which part name and which page number each sheet carries,
// and the texts of each sheet. Free of painters and printers.
#include <QString>
#include <QStringList>
#include <QVector>

#include "billmodel/BillTemplate.h"

namespace mh::printing {

// The most sheets one call prints.
inline constexpr int kMaxSheets = 32767;

// The part list of the print and batch dialogs: for a bill of two or more
// parts "打印全部" + count + "联" followed by each part name; empty otherwise.
QStringList PartListItems(const BillTemplate& tpl);

class SheetPlan {
 public:
  // partItems and partIndex: the dialog's part list and its choice (0 = all
  // parts). pageStart: the first page number, "" = no page numbers.
  SheetPlan(const BillTemplate& tpl, int copies, const QStringList& partItems, int partIndex,
            const QString& pageStart = QString());

  // "" when the plan can be printed; otherwise why not, before any sheet is
  // printed (too many sheets, no copies, page numbers that run out of digits).
  const QString& refusal() const { return refusal_; }
  int sheets() const { return sheets_; }
  int partsPerCopy() const { return partsPerCopy_; }
  int partBlock() const { return partBlock_; }
  int pageBlock() const { return pageBlock_; }

  // The part name sheet s (1..sheets) carries; "" for a bill without a
  // part-name block. With all parts chosen the parts repeat in order for every
  // further copy.
  QString partNameOf(int s) const;
  // The page number of sheet s; "" without page numbers.
  QString pageNumberOf(int s) const;

  // The texts of sheet s (block 1 at index 0) made from the record's texts:
  // the part-name block holds the part name written downwards, the
  // page-number block and every block that copies it ("A/3/" + its number)
  // the page number.
  QVector<QString> sheetTexts(const QVector<QString>& recordTexts, int s) const;

 private:
  const BillTemplate& tpl_;
  QStringList partItems_;
  int partIndex_ = 0;
  int partsPerCopy_ = 1;
  int sheets_ = 0;
  int partBlock_ = 0;
  int pageBlock_ = 0;
  QStringList pageNumbers_;
  QString refusal_;
};

}  // namespace mh::printing
