#pragma once
// The name of a dated backup set, as the exit's backup and a record
// database's rebuild make them, and the making of a set's folder.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mh {

// Date as eight digits, "_", time as six digits, "_" and the three-digit
// random number, e.g. "20240305_070809_123".
QString DatedBackupSetName(const QDateTime& when, int random);

// Makes a backup set's folder (one level: its parent must exist). A set is
// never written over: the folder is requested itself when nothing of that
// name exists, else requested + "_2", "_3" ... Returns it ending in "/", or
// "" with the reason.
//
// Until the set is finished or given up (RemoveBackupSetMarks) it carries two
// marks: a hidden one beside the folder, naming this program folder and a
// random token drawn for this set, and one inside the folder holding the same
// token. Together they prove that the folder is a set this program folder
// began, so that whatever a backup stopped half-way leaves (its half-written
// copies can be large) is found and removed by RemoveUnfinishedBackupSets.
// The folder is made under a hidden name holding the token, gets its mark
// inside and only then its name, so a run killed at any moment leaves
// nothing the clean-up cannot prove its own.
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
// token (or, for a set stopped before it got its name, a folder named by the
// token). Such a set without a list (BackupManifest) goes with everything in
// it on the backup folder's own file system; one whose list was written
// loses only its marks; a mark whose set left nothing goes. Anything else
// (other program folders' sets, a mark without its folder's token, a link, a
// folder of another name) is left alone, its mark too.
//
// A set that cannot go whole (a file system mounted inside it, whose files
// are never touched) keeps what stayed and both marks, and is tried again
// next time. With notes, such a set is told there once: its mark keeps that
// it was, so no later run tells it again. Without, nothing is told and a
// later run with notes still tells it.
void RemoveUnfinishedBackupSets(const QString& backupFolder, QStringList* notes = nullptr);

}  // namespace mh
