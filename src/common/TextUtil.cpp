#include "TextUtil.h"

namespace mh {

QString CutHeadAtSeparator(QString& text, const QString& separator) {
  if (separator.isEmpty()) return {};
  const qsizetype at = text.indexOf(separator);
  if (at < 0) return {};
  // The head ends with the separator's first character; with a longer
  // separator the rest of it stays at the front of text.
  const QString head = text.left(at + 1);
  text.remove(0, head.size());
  return head;
}

}  // namespace mh
