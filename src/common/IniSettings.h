#pragma once
// The only way the program reads, writes and deletes its settings. An empty
// file argument names Set.ini in the program folder. None of the three ever
// reports a failure: a read yields "", a refused or failed write false.
#include <QString>

namespace mh {

QString ReadIniValue(const QString& section, const QString& key, const QString& file = QString());
bool WriteIniValue(const QString& section, const QString& key, const QString& value,
                   const QString& file = QString());
void DeleteIniKey(const QString& section, const QString& key, const QString& file = QString());

// The one settings file of the program folder, shared by every program in it:
// an existing file named Set.ini in any case, else "Set.ini" (made on the
// first write).
QString SetIniPath();

}  // namespace mh
