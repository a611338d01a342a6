// What one print call puts on paper: how many sheets (copies times parts of a multi-part bill), which part name and
// which page number each sheet carries, and the texts of each sheet.
#include "SheetPlan.h"

#include "billmodel/BlockNumber.h"
#include "records/NumberControl.h"

namespace mh::printing {

QStringList PartListItems(const BillTemplate& tpl) {
  if (tpl.partNames.size() < 2) return {};
  QStringList items{QStringLiteral("打印全部%1联").arg(tpl.partNames.size())};
  items += tpl.partNames;
  return items;
}

SheetPlan::SheetPlan(const BillTemplate& tpl, int copies, const QStringList& partItems, int partIndex,
                     const QString& pageStart)
    : tpl_(tpl), partItems_(partItems), partIndex_(partIndex) {
  for (int i = 1; i <= tpl.count() && partBlock_ == 0; ++i)
    if (tpl.block(i).autoMode.modeIgnoringCase() == AutoMode::PartName) partBlock_ = i;
  if (partBlock_ != 0 && partIndex_ == 0 && partItems_.size() > 1) partsPerCopy_ = int(partItems_.size()) - 1;
  if (copies < 1) {
    refusal_ = QStringLiteral("打印份数必须大于0");
    return;
  }
  const qint64 wanted = qint64(copies) * partsPerCopy_;
  if (wanted > kMaxSheets) {
    refusal_ = QStringLiteral("打印张数%1超过了一次最多能打印的%2张").arg(wanted).arg(kMaxSheets);
    return;
  }
  sheets_ = int(wanted);

  if (!pageStart.isEmpty()) pageBlock_ = tpl.blockWithMode(AutoMode::PageNumber);
  if (pageBlock_ == 0) return;
  // Every page number is worked out before the first sheet, so a run that
  // would overflow its digits prints nothing instead of stopping half way.
  QString page = pageStart;
  pageNumbers_.reserve(sheets_);
  for (int s = 1; s <= sheets_; ++s) {
    if (s > 1) {
      const NextNumberResult next = NextNumberOf(page);
      if (next.status != NextNumberStatus::Ok) {
        refusal_ = QStringLiteral("连续页码从%1起打印%2张会超出页码的位数").arg(pageStart).arg(sheets_);
        sheets_ = 0;
        pageNumbers_.clear();
        return;
      }
      page = next.value;
    }
    pageNumbers_.append(page);
  }
}

QString SheetPlan::partNameOf(int s) const {
  if (partBlock_ == 0 || partItems_.size() < 2) return {};
  if (partIndex_ <= 0) return partItems_.value(1 + (s - 1) % partsPerCopy_);
  return partItems_.value(partIndex_);
}

QString SheetPlan::pageNumberOf(int s) const { return pageNumbers_.value(s - 1); }

QVector<QString> SheetPlan::sheetTexts(const QVector<QString>& recordTexts, int s) const {
  QVector<QString> texts = recordTexts;
  if (texts.size() < tpl_.count()) texts.resize(tpl_.count());
  if (partBlock_ != 0 && partItems_.size() >= 2) texts[blockIndexOf(partBlock_)] = VerticalText(partNameOf(s));
  if (pageBlock_ != 0) {
    const QString page = pageNumberOf(s);
    texts[blockIndexOf(pageBlock_)] = page;
    const AutoModeCode copiesPage =
        AutoModeCode::compose(AutoMode::BlockReference, SourceOption::EqualToBlock, QString::number(pageBlock_));
    for (BlockNumber n(1); tpl_.hasBlock(n); ++n)
      if (tpl_.block(n).autoMode == copiesPage) texts[n.index()] = page;
  }
  return texts;
}

}  // namespace mh::printing
