// The six part names of a multi-part bill while the part-name editor is shown: the caller fills and enables the boxes
// and presets the result; each of the three buttons settles the result the caller reads afterwards.
#include "PartNameEditor.h"

namespace mh::billtypes {

QString ProposedPartName(int k) {
  static const QString numerals = QStringLiteral("壹贰叁肆伍陆");
  if (k < 1 || k > kMaxParts) return QString();
  return QStringLiteral("第") + numerals.at(k - 1) + QStringLiteral("联 ");
}

QStringList SplitPartNames(const QString& stored) {
  if (stored.isEmpty()) return {};
  return stored.split(QStringLiteral("\r\n"));
}

void PartNameEditor::reset() {
  texts.fill(QString());
  enabled.fill(false);
  result.clear();
}

void PartNameEditor::propose(int parts) {
  for (int k = 1; k <= kMaxParts && k <= parts; ++k) {
    texts[k - 1] = ProposedPartName(k);
    enabled[k - 1] = true;
  }
}

void PartNameEditor::presetStored(const QString& stored) {
  result = stored;
  const QStringList names = SplitPartNames(stored);
  for (int i = 0; i < kMaxParts && i < names.size(); ++i) {
    texts[i] = names[i];
    enabled[i] = true;
  }
}

int PartNameEditor::partsInUse() const {
  int n = 0;
  while (n < kMaxParts && enabled[n]) ++n;
  return n;
}

void PartNameEditor::confirm() {
  QString joined = texts[0];
  for (int i = 1; i < kMaxParts; ++i) {
    if (!enabled[i]) break;
    joined += QStringLiteral("\r\n") + texts[i];
  }
  result = joined;
}

int PartNameEditor::nextBoxAfter(int i) const {
  if (i < 0 || i >= kMaxParts - 1) return -1;
  return enabled[i + 1] ? i + 1 : -1;
}

}  // namespace mh::billtypes
