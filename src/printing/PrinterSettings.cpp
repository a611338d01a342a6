// What the program remembers per printer in Set.ini (a section named by the printer's device name exactly as the
// system reports it) and which printer was chosen last ([公共参数] 默认打印机).
#include "PrinterSettings.h"

#include <QRegularExpression>
#include <cmath>

#include "common/IniSettings.h"

namespace mh::printing {

bool IsNumberText(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  return number.match(text.trimmed()).hasMatch();
}

double OffsetMillimetres(const QString& stored) {
  if (!IsNumberText(stored)) return 0.0;
  return stored.trimmed().toDouble() / 10.0;
}

QString DecimalText(double value) {
  // Differences of typed tenths carry binary noise (203.3 - 245.1); six
  // decimals are far below what anyone can measure.
  double rounded = std::round(value * 1e6) / 1e6;
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  QString text = QString::number(rounded, 'f', 6);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

PrinterSettings PrinterSettings::read(const QString& deviceName) {
  PrinterSettings s;
  if (deviceName.isEmpty()) return s;
  s.offsetLeft = ReadIniValue(deviceName, QString::fromUtf8(kOffsetLeftKey));
  s.offsetTop = ReadIniValue(deviceName, QString::fromUtf8(kOffsetTopKey));
  s.printBackground = ReadIniValue(deviceName, QString::fromUtf8(kBackgroundKey)) == u"1";
  s.turned = ReadIniValue(deviceName, QString::fromUtf8(kOrientationKey)) == u"2";
  return s;
}

int PreselectedPrinter(const QStringList& names) {
  if (names.isEmpty()) return -1;
  const QString stored = ReadIniValue(QString::fromUtf8(kCommonSection), QString::fromUtf8(kDefaultPrinterKey));
  int chosen = 0;
  for (int i = 0; i < names.size(); ++i)
    if (names[i] == stored) chosen = i;
  return chosen;
}

void StoreDefaultPrinter(const QString& deviceName) {
  WriteIniValue(QString::fromUtf8(kCommonSection), QString::fromUtf8(kDefaultPrinterKey), deviceName);
}

int PaperOrientation(bool turned) { return turned ? 2 : 1; }

}  // namespace mh::printing
