// The choice of the reference block for "宽度相等" and "高度相等": the list of the selected blocks ("第k块:n"), the size of the
// chosen one and the answer.
#include "AlignReferenceController.h"

#include "billmodel/BillTemplate.h"
#include "common/Units.h"

namespace mh {

AlignReferenceController::AlignReferenceController(const BillTemplate& bill) : bill_(bill) {}

QString AlignReferenceController::itemText(int k, int number) {
  return QStringLiteral("第%1块:%2").arg(k).arg(number);
}

void AlignReferenceController::setSelection(const QVector<int>& blocks) {
  items_.clear();
  for (int k = 0; k < blocks.size(); ++k) items_.append(itemText(k + 1, blocks[k]));
  choose(items_.isEmpty() ? -1 : 0);
}

namespace {
// The block number of an item: the whole number after its first ":".
int NumberOfItem(const QString& item) {
  const int colon = item.indexOf(u':');
  if (colon < 0) return 0;
  bool ok = false;
  const int number = item.mid(colon + 1).trimmed().toInt(&ok);
  return ok ? number : 0;
}
}  // namespace

void AlignReferenceController::choose(int index) {
  chosen_ = index >= 0 && index < items_.size() ? index : -1;
  sizeText_.clear();
  if (chosen_ < 0) return;
  const int number = NumberOfItem(items_[chosen_]);
  if (!bill_.hasBlock(number)) return;
  // The size as the canvas shows it, in pixels.
  const Resolution res = Resolution::screen();
  const TemplateBlock& b = bill_.block(number);
  const QSizeF size(b.width.pixelsX(res), b.height.pixelsY(res));
  sizeText_ = QStringLiteral("宽与高:") + ShortestFloatText(float(size.width())) + u'*' +
              ShortestFloatText(float(size.height()));
}

void AlignReferenceController::confirm() {
  answer_ = 0;
  if (chosen_ < 0) return;
  const int number = NumberOfItem(items_[chosen_]);
  if (bill_.hasBlock(number)) answer_ = number;
}

QString ShortestFloatText(float value) { return QString::number(double(value), 'g', 7); }

}  // namespace mh
