#pragma once
// The own organisation's entries in Set.ini [公司参数], read the same way by
// the organisation dialog and by the F4 menu of the record entry.
//
// The address and contact boxes show a hint while empty. A hint is never an
// entry: older versions stored it when the dialog was confirmed unchanged,
// so a stored text that is exactly its hint reads as "".
#include <QString>

namespace mh {

enum class OrganisationEntry { Name, ShortName, WebAddress, Address, Contact };
inline constexpr int kOrganisationEntryCount = 5;

// "公司参数"
QString OrganisationSection();
// The key of an entry: "名称", "缩写", "网址", "地址", "联络".
QString OrganisationKey(OrganisationEntry entry);
// The hint an empty box shows: "请填写贵单位的地址", "请填写联系人及电话";
// "" for the entries that have none.
QString OrganisationHint(OrganisationEntry entry);
// The stored entry; "" when the key is missing or holds only its hint.
QString ReadOrganisationEntry(OrganisationEntry entry);

}  // namespace mh
