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

// The path an empty file argument stands for: Set.ini in the program folder.
QString SetIniPath();

}  // namespace mh
