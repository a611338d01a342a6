#pragma once
// The insertion modes of the toolbar's new button: for records in the locked
// state, for text blocks in the unlocked state, kept in Set.ini.
#include <QString>

namespace mh {

inline constexpr const char* kRecordInsertionKey = "明细记录插入方式";
inline constexpr const char* kBlockInsertionKey = "字块插入方式";

// "2" -> 2, "3" -> 3, anything else (also "") -> 1.
int InsertionModeFromText(const QString& stored);

// The Set.ini key of the state: records when locked, blocks when unlocked.
QString InsertionModeKey(bool locked);

// The stored mode of the state, read from Set.ini [公共参数].
int StoredInsertionMode(bool locked);

}  // namespace mh
