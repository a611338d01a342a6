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
// Until the set is finished or given up (RemoveBackupSetMarks) it carries two
// marks: a hidden one beside the folder, naming this program folder and a
// random token drawn for this set, and one inside the folder holding the same
// token. Together they prove that the folder is a set this program folder
// began, so that whatever a backup stopped half-way leaves (its half-written
// copies can be large) is found and removed by RemoveUnfinishedBackupSets.
QString CreateBackupSetFolder(const QString& requested, QString* reason);

// Takes away the two marks of a set CreateBackupSetFolder made (setFolder
// with or without "/"), once its list is written or the set is given up.
// The folder and everything else in it stay.
void RemoveBackupSetMarks(const QString& setFolder);

// Removes, in backupFolder, every set this program folder began and did not
// finish. Only a folder proven to be one is touched: named as the program
// names its sets (digits and "_", so never ".", ".." or a path), standing
// directly in backupFolder as a folder and not a link, with the mark beside
// it naming this program folder and the mark inside it holding that mark's
// token. Such a set without a list (BackupManifest) goes with everything in
// it; one whose list was written loses only its marks. Anything else (other
// program folders' sets, a mark without its folder or token, a link, a
// folder of another name) is left alone, its mark too.
void RemoveUnfinishedBackupSets(const QString& backupFolder);

}  // namespace mh
