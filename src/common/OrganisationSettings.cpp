// The own organisation's entries in Set.ini [公司参数], read the same way by the organisation dialog and by the F4 menu of
// the record entry.
#include "OrganisationSettings.h"

#include "IniSettings.h"

namespace mh {

QString OrganisationSection() { return QStringLiteral("公司参数"); }

QString OrganisationKey(OrganisationEntry entry) {
  switch (entry) {
    case OrganisationEntry::Name:
      return QStringLiteral("名称");
    case OrganisationEntry::ShortName:
      return QStringLiteral("缩写");
    case OrganisationEntry::WebAddress:
      return QStringLiteral("网址");
    case OrganisationEntry::Address:
      return QStringLiteral("地址");
    case OrganisationEntry::Contact:
      return QStringLiteral("联络");
  }
  return {};
}

QString OrganisationHint(OrganisationEntry entry) {
  switch (entry) {
    case OrganisationEntry::Address:
      return QStringLiteral("请填写贵单位的地址");
    case OrganisationEntry::Contact:
      return QStringLiteral("请填写联系人及电话");
    default:
      return {};
  }
}

QString ReadOrganisationEntry(OrganisationEntry entry) {
  const QString stored = ReadIniValue(OrganisationSection(), OrganisationKey(entry));
  const QString hint = OrganisationHint(entry);
  if (!hint.isEmpty() && stored.trimmed() == hint) return QString();
  return stored;
}

}  // namespace mh
