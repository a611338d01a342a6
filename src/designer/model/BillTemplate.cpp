#include "BillTemplate.h"

namespace mh {

int BillTemplate::addBlock(const TemplateBlock& b) {
  blocks_.append(b);
  return count();
}

void BillTemplate::removeLastBlock() {
  if (!blocks_.isEmpty()) blocks_.removeLast();
}

QString BillTemplate::firstPartName() const { return partNames.size() >= 2 ? partNames.first() : QString(); }

int BillTemplate::blockWithMode(QChar letter) const {
  for (int i = 1; i <= count(); ++i)
    if (block(i).modeLetter() == letter) return i;
  return 0;
}

int BillTemplate::photoIndexOf(int number) const {
  if (!hasBlock(number) || !block(number).isPhoto()) return 0;
  int k = 0;
  for (int i = 1; i <= number; ++i)
    if (block(i).isPhoto()) ++k;
  return k;
}

int BillTemplate::blockOfPhotoIndex(int k) const {
  int seen = 0;
  for (int i = 1; i <= count(); ++i)
    if (block(i).isPhoto() && ++seen == k) return i;
  return 0;
}

QImage BillTemplate::backgroundImage() const {
  if (backgroundBytes.isEmpty()) return {};
  return QImage::fromData(backgroundBytes);
}

}  // namespace mh
