// The help text of hlp.txt (GBK): every line trimmed, joined with CR LF, blank lines kept.
#include "HelpText.h"

#include <QFile>

#include "platform/Gbk.h"

namespace mh {

QString ReadHelpText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString text = gbk::decode(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) line = line.trimmed();
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace mh
