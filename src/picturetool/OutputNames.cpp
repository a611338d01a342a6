// Output names for the files of one folder, such that no file's output ever replaces another file's
// (the later of two files that would share a name gets "_2", "_3" ...).
#include "OutputNames.h"

#include <QHash>
#include <QSet>

namespace mh::snapscale {

QString OutputNames::numbered(const QString& natural, int n) {
  const int dot = int(natural.lastIndexOf(QLatin1Char('.')));
  const QString suffix = QLatin1Char('_') + QString::number(n);
  return dot < 0 ? natural + suffix : natural.left(dot) + suffix + natural.mid(dot);
}

QStringList OutputNames::assign(const QStringList& names, const OutputNameRules& rules, qsizetype upTo) {
  const qsizetype count = upTo >= 0 && upTo < names.size() ? upTo + 1 : names.size();
  QStringList naturals;
  QHash<QString, int> wanted;  // how many sources want each name
  for (qsizetype i = 0; i < count; ++i) {
    naturals << rules.naturalName(names[i]);
    if (!naturals.last().isEmpty()) ++wanted[naturals.last().toLower()];
  }
  QStringList out;
  QSet<QString> taken;
  for (qsizetype i = 0; i < count; ++i) {
    const QString& want = naturals[i];
    if (want.isEmpty() || (wanted.value(want.toLower()) > 1 && !rules.isPicture(names[i]))) {
      out << QString();
      continue;
    }
    QString name = want;
    for (int n = 2; taken.contains(name.toLower()); ++n) name = numbered(want, n);
    taken.insert(name.toLower());
    out << name;
  }
  return out;
}

}  // namespace mh::snapscale
