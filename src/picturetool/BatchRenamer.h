#pragma once
// The batch rename over the ticked entries of the file list: in copy mode
// each file is copied into a new folder "MHSTB_Rename_<date><time>" inside the
// source folder under its new name; in move mode it is renamed where it is.
// No existing file is ever replaced: a new name that is taken leaves that file
// as it was and counts as not done.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "BatchFileList.h"

namespace mh::snapscale {

class BatchRenamer {
 public:
  struct Request {
    QString folder;
    QList<BatchEntry> entries;
    QString prefix;
    QString suffix;
    double start = 1;
    int step = 1;
    bool copyMode = true;
    QDateTime now = QDateTime::currentDateTime();
  };

  struct Outcome {
    int done = 0;      // files that got their new names
    int clashes = 0;   // new name already taken: left as they were
    int failed = 0;    // could not be copied or renamed for another reason
    QStringList clashedNames, failedNames;  // the files of those two counts
    QString copyFolder;  // ends in "/"; "" when it could not be made
  };

  // The box after a rename: what was done, and each file left as it was by
  // its name. folder: the source folder, named when copy mode could not
  // make its copy folder.
  static QString summary(const Outcome& out, bool copyMode, const QString& folder);

  // "MHSTB_Rename_", year, month, day (two digits each), then hour, minute and
  // second without leading zeros.
  static QString copyFolderName(const QDateTime& when);

  // Renames; the copy folder is made in both modes and is always a new one
  // ("_2", "_3" ... are added when the name is taken).
  static Outcome run(const Request& request);

  // Renames from to to unless to exists, in one step. False when to exists
  // (clash set) or the rename failed.
  static bool renameNoReplace(const QString& from, const QString& to, bool& clash);
};

}  // namespace mh::snapscale
