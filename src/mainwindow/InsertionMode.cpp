// The insertion modes of the toolbar's new button, for records and for text blocks, kept in Set.ini.
#include "InsertionMode.h"

#include "common/IniSettings.h"

namespace mh {

int InsertionModeFromText(const QString& stored) {
  if (stored == QLatin1String("2")) return 2;
  if (stored == QLatin1String("3")) return 3;
  return 1;
}

QString InsertionModeKey(bool locked) {
  return QString::fromUtf8(locked ? kRecordInsertionKey : kBlockInsertionKey);
}

int StoredInsertionMode(bool locked) {
  return InsertionModeFromText(ReadIniValue(QStringLiteral("公共参数"), InsertionModeKey(locked)));
}

}  // namespace mh
