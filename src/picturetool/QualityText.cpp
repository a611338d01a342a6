// The rule of the quality box: a quality from 1 to 100 stands; a number outside that range is cut to its first two
// characters ("150" leaves "15"); a text that is no number stays as it is and earns a warning.
#include "QualityText.h"

#include "ResizeGeometry.h"
#include "ToolTitles.h"
#include "platform/Dialogs.h"

namespace mh::snapscale {

QualityText::Outcome QualityText::apply(const QString& typed) {
  QString text = typed;
  // Cutting the text changes it again, which runs the rule again, until the
  // text stands or stops changing.
  for (;;) {
    const auto n = ResizeGeometry::parseNumber(text);
    if (!n) return {text, true};
    if (*n > 0 && *n < 101) return {text, false};
    const QString cut = text.left(2);
    if (cut == text) return {text, false};
    text = cut;
  }
}

QString QualityText::inForce(const QString& typed) {
  const Outcome o = apply(typed);
  if (o.notANumber)
    dialogs().message(QStringLiteral("请输入数字"), QString::fromUtf8(kToolFileTitle), Dialogs::Icon::Warning);
  return o.text;
}

}  // namespace mh::snapscale
