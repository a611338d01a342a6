// Small stateless helpers shared by the main program and the picture tool, which links the same library.
#include "Utilities.h"

#include <random>

namespace mh {

int RandomBetween(int low, int high) {
  // Seeded once per run: re-seeding from the clock at every call would hand
  // out the same number to calls made within one clock tick.
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> pick(low, high);
  return pick(generator);
}

QString CutHeadAtSeparator(QString& text, const QString& separator) {
  const qsizetype found = text.indexOf(separator, 0, Qt::CaseSensitive);
  if (found < 0) return QString();
  const QString head = text.left(found + 1);
  text.remove(0, head.size());
  return head;
}

}  // namespace mh
