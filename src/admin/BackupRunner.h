#pragma once
// One backup set: a compacted copy of every data file of data/ and copies of
// billsort.ini, billcan.txt and Set.ini, written into the folder the caller
// asks for. Free of widgets; the runner window BackupProgressDialog is the
// StepHost that shows its progress and runs the long steps off the
// user-interface thread.
//
// A set is never written over: when the folder exists already (a second
// backup in the same second) the set goes to the same name with "_2", "_3"
// ... appended, and the result names where it went. The set's list of
// files (BackupManifest) is written last, so a run cut short leaves a set the
// restore knows to be incomplete (and that the next start or backup removes,
// see RemoveUnfinishedBackupSets); a file a step could not back up (one
// another program held) is named in it as not backed up, so a set lacking
// it is never taken for whole. The data files themselves are only ever
// replaced by whole, checked copies.
#include <QString>
#include <QStringList>

#include "StepHost.h"

namespace mh::admin {

class BackupRunner {
 public:
  struct Result {
    int errors = 0;
    QString errorText;  // the failed steps' texts, one after the other
    QString folder;     // the set's folder, ending in "/"
    // The set's folder when every step succeeded, "" otherwise.
    QString completeSet() const { return errors == 0 ? folder : QString(); }
  };

  // The files of data/ whose names match "*.dat" or "*.pr*" (hidden ones
  // and the journals and logs the database engine keeps beside a file left
  // out), in name order.
  static QStringList listDataFiles();

  // The progress text of step k of total.
  static QString progressText(int step, int total);

  // requestedFolder: the set's folder as asked for (see CreateBackupSetFolder).
  BackupRunner(QStringList dataFiles, QString requestedFolder)
      : dataFiles_(std::move(dataFiles)), requestedFolder_(std::move(requestedFolder)) {}

  // The whole run into the requested folder, each step's progress shown and
  // each data file waited for by host. Every step is tried whatever happened
  // before.
  Result run(StepHost& host);

 private:
  QStringList dataFiles_;
  QString requestedFolder_;
};

}  // namespace mh::admin
