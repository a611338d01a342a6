#pragma once
// The file-level side of the database files: closing every open database object, compacting one data
// file through the backup folder, the default backup folder, and naming a
// table of another database file in SQL.
#include <sys/types.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/DaoDatabase.h"

namespace mh {

// Opens a database file of the program ("\" separators and any letter case
// accepted). The files carry no password. Throws dao::Error when the file is
// missing or no database. Opening waits at most openingWaitMs for a lock
// another program holds (dao::Database::open).
std::shared_ptr<dao::Database> OpenDataFile(const QString& path, int openingWaitMs = dao::Database::kBusyWaitMs);

// Closes every open recordset and database of the program, grids included.
void CloseAllDatabases();

// Compacts the data file fileName of data/ through backupFolder with a safety
// copy (fileName + ".bkf") and puts the compacted copy (fileName + ".bak") in
// place of the data file: copied when keepCopy (the .bak stays, on the disk),
// moved otherwise. A sound file without free pages is compact already: its
// checked copy is the .bak and the data file is not touched, so no safety
// copy is needed. The data file is replaced only by a complete, checked copy,
// never left missing or half written. Returns "" on success, else the failure
// text: the data file's path + "_意外中止" when the safety copy fails
// (backupFolder unchanged); the path + "_未整理完成，原件备份于" + folder or
// the path + "_未备份完成，原件备份于" + folder, or the failure's description,
// with backupFolder emptied. Never throws.
QString CompactDataFile(const QString& fileName, QString& backupFolder, bool keepCopy);

// Copies what is left of the open file in into out in the kernel, without
// the bytes passing through the program (sharing blocks where the file
// system can), in pieces of up to pieceBytes; after each, copiedPiece (when
// given) is told where in out the piece starts and how long it is, so the
// caller can have the disk start writing it or read it back while the rest
// is copied. Adds the bytes copied to *written. False (errno set) on a
// failure; true when in is copied or when the kernel cannot copy between
// these two files, so the caller copies what is left itself.
bool CopyInKernel(int in, int out, off_t* written,
                  const std::function<void(off_t from, off_t bytes)>& copiedPiece = {},
                  size_t pieceBytes = 16 << 20);

// Copies source over target so that target is either untouched or the whole
// copy: the bytes go to a temporary file beside target, reach the disk and
// are then renamed over it. A replaced target keeps its permissions. Returns
// false with the reason when anything failed; the temporary never survives.
bool ReplaceFileSafely(const QString& source, const QString& target, QString* reason);

// CompactDataFile(fileName, true) into setFolder, which must exist, for
// several files at once on worker threads: no connection is closed (the caller closes the program's
// connections before). Returns "" when the checked .bak is on the disk, else
// the failure text. Never throws. With digest, the SHA-256 of the .bak
// (FileSha256) is handed back too.
QString BackUpDataFile(const QString& fileName, const QString& setFolder, QByteArray* digest = nullptr);
// The same for a data file anywhere (dataPath, absolute), the record
// database a rebuild replaces among them.
QString BackUpDataFileAt(const QString& dataPath, const QString& setFolder, QByteArray* digest = nullptr);

// A checked copy of the database file at dataPath (absolute) into
// setFolder (which must exist), under the file's name + ".bak", for a file
// this program holds locked against every other program
// (dao::LiveFileLocks), so that nothing is committed into it from the copy
// until the lock goes. The bytes are copied as they are (no connection of
// this program could read the locked file); the copy, not the file, is
// checked and mended where the engine can. A journal an interrupted writer
// left refuses the copy in the words for a file in use (opening the file
// before the lock rolls it back). Returns "" with the copy on the disk and
// its SHA-256 in *digest, else the failure text with no copy left.
QString CopyLockedDataFileAt(const QString& dataPath, const QString& setFolder, QByteArray* digest = nullptr);

// Where a record database at target is built before it takes target's place.
QString RebuildScratchPath(const QString& target);
// Removes from data/ what a run stopped half-way through writing a file left
// there: a replacement's temporary copy and a record database being built
// (neither is ever a live file), the engine's journals once their databases
// are consistent again and no other program writes them, and from the backup
// folders the sets this program folder's backups left unfinished. Called at
// start, before any database is opened. Returns what the user is to be told
// (a set that could not go whole, once).
QStringList RemoveUnfinishedWrites();

// How a full disk (or a used-up quota) is told in the failure texts above.
QString DiskFullText();

// Writes the folder's own entries (the names of the files made in it) to the
// disk; the files' bytes are synced by whoever wrote them. False when the
// folder cannot be opened or the write failed.
bool SyncFolderEntries(const QString& folder);

// The default backup folder: "TADU backup/" in the user's home folder, ending
// in "/". Not created here.
QString DefaultBackupFolder();
// The backup folder in use: the one chosen in the exit dialog (Set.ini
// [公共参数] 备份目录) while it exists, else the default one.
QString ChosenBackupFolder();

// The SQL name of a table in another database file, the form
// "alias"."table": attaches filePath to db under an alias of its own (once per
// file and connection) and returns the qualified name. The file must exist.
// Throws dao::Error.
QString CrossFileTable(dao::Database& db, const QString& filePath, const QString& table);

}  // namespace mh
