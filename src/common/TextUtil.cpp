#include "TextUtil.h"

namespace mh {

QString CutHeadAtSeparator(QString& text, const QString& separator) {
  if (separator.isEmpty()) return {};
  const qsizetype at = text.indexOf(separator);
  if (at < 0) return {};
  const QString head = text.left(at + separator.size());
  text.remove(0, head.size());
  return head;
}

}  // namespace mh
