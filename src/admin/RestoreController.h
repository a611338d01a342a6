#pragma once
// What the restore dialog RestoreDialog does, free of widgets: lists the backup
// files of a chosen set under readable labels, all ticked, and puts the
// ticked ones back over the program's live files.
//
// Before anything is copied every open database object is closed, the set
// is checked to hold every file its list names (a set that lacks one is
// incomplete and nothing of it goes back), and the live database files to
// be replaced are locked against other programs (one another program holds
// refuses the restore, named in the words used for a held file). Every
// chosen file is first copied beside its target and checked there; only then
// are they renamed into place, one after the other, under a marker that lets
// the next start finish a restore cut short (RestoreJournal). A file of a set
// that did not finish, one whose size or SHA-256 differs from the set's list,
// and a database copy that fails the engine's integrity check are refused and
// named in a message, with the reason; since the chosen files belong
// together, one refused file keeps every chosen file out and the live files
// stay as they were. Afterwards the caller reloads what it had open.
//
// Only regular files of the set's folder are read (a link is not followed
// out of the set) and the list only within its bounds (BackupManifest). A
// main file of a name the program does not know is listed as
// "墨衡主文件_" alone: chosen, it is counted but copies nothing, and keeps
// nothing else out.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "RestoreFollower.h"
#include "StepHost.h"

namespace mh::admin {

struct RestoreItem {
  QString label;       // "已使用票据_" + code, or "墨衡主文件_" + main-file label (or alone)
  QString backupFile;  // full path of the backup file the item was listed from
  bool ticked = true;
};

class RestoreController {
 public:
  // The label of a backup file name, "" for a file that is not listed.
  static QString labelFor(const QString& fileName);
  // Where an item goes back to, relative to the program folder; "" = nowhere.
  static QString targetFor(const QString& label);

  // Told after a restore that put back at least one file (none: nobody is
  // told). follower must outlive the restore.
  void setFollower(RestoreFollower* follower) { follower_ = follower; }
  // Runs between putting one file in place and the next (tests stop the
  // program there).
  std::function<void()> betweenPlacements;
  // Shows the progress ("恢复2/6中...") while the files are staged and waits
  // for the staging of each; the dialog waits with the window painting. Until
  // then each is waited for on this thread. host must outlive the restore.
  void setStepHost(StepHost& host) { host_ = &host; }

  QList<RestoreItem>& items() { return items_; }

  // "选择目录...": lists the chosen folder's ".bak" files; a folder with none
  // is refused and the list keeps what it held. A cancel changes nothing.
  void chooseFolder();
  // Lists folder directly (what chooseFolder does after the picker).
  void listFolder(const QString& folder);

  // "全选", "反选", "全否"; false (after a warning) with an empty list.
  bool tickAll();
  bool invertTicks();
  bool untickAll();

  // The refusals of "恢复(&R)": false after a warning when the list is empty
  // or nothing is ticked; the dialog checks them while it is still shown.
  bool readyToRestore();
  // "恢复(&R)". Returns false (the dialog stays) when there is nothing to
  // restore; true once the restore ran and was reported.
  bool restore();

 private:
  bool requireItems();
  int chosenCount() const;

  QList<RestoreItem> items_;
  InPlaceSteps inPlace_;
  StepHost* host_ = &inPlace_;
  RestoreFollower* follower_ = nullptr;
};

}  // namespace mh::admin
