#pragma once
// The name of a dated backup set, as the exit's backup and a record
// database's rebuild make them, and the making of a set's folder.
#include <QDateTime>
#include <QString>

namespace mh {

// Date as eight digits, "_", time as six digits, "_" and the three-digit
// random number, e.g. "20240305_070809_123".
QString DatedBackupSetName(const QDateTime& when, int random);

// Makes a backup set's folder (one level: its parent must exist). A set is
// never written over: the folder is requested itself when it does not exist,
// else requested + "_2", "_3" ... Returns it ending in "/", or "" with the
// reason.
//
// Until the set's list is written (BackupManifest::write ends the set) a
// hidden mark beside the folder names this program folder as the set's
// maker, so that whatever a backup stopped half-way leaves (its half-written
// copies can be large) is found and removed by RemoveUnfinishedBackupSets.
QString CreateBackupSetFolder(const QString& requested, QString* reason);

// The mark beside a set being written (setFolder with or without "/").
QString UnfinishedSetMark(const QString& setFolder);

// Removes, in backupFolder, every set this program folder began and did not
// finish: the set without a list is taken away with everything in it, a set
// whose list was written keeps everything but its mark. Sets of other
// program folders, and folders without a mark, are left alone.
void RemoveUnfinishedBackupSets(const QString& backupFolder);

}  // namespace mh
