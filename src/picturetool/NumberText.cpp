// Number texts of the tool's summaries and result boxes.
#include "NumberText.h"

#include <QLocale>
#include <cmath>

namespace mh::snapscale {

QString NumberText::grouped(double value) {
  const qint64 whole = qint64(std::llround(value));
  if (whole == 0) return QString();
  QLocale locale = QLocale::system();
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return locale.toString(whole);
}

QString NumberText::twoDecimals(double value) { return QString::number(value, 'f', 2); }

}  // namespace mh::snapscale
