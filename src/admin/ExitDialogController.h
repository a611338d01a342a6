#pragma once
// What the exit dialog ExitDialog does, free of widgets: its three options and
// the backup folder, kept in Set.ini [公共参数] so they come back at the
// next exit, and the answer for the exit sequence.
#include <QString>

#include "ExitChoice.h"

namespace mh::admin {

class ExitDialogController {
 public:
  // Reads the stored options and folder (the default backup folder when none
  // is stored or it has gone). The save option starts unticked.
  void load();

  bool saveFirst() const { return saveFirst_; }        // saveFirstCheckBox
  // showSaveInfoCheckBox, shown only with saveFirstCheckBox
  bool showSaveInfo() const { return showSaveInfo_; }
  bool backUp() const { return backUp_; }              // backUpCheckBox
  const QString& folder() const { return folder_; }    // backupFolderEdit

  // A change of a box, by the user or the caller's preset; each stores its
  // state. Setting a box to the state it has changes and writes nothing.
  void setSaveFirst(bool on);
  void setShowSaveInfo(bool on);
  void setBackUp(bool on);

  // The folder picker; a cancel changes nothing.
  void chooseFolder();
  // The recommended folder.
  void recommendFolder();

  // "确认退出(&O)" (quit) or "不退出(&C)": settles the answer, creates the
  // folder when missing and stores it. Returns false (the dialog stays open)
  // only when a backup was chosen into a folder that cannot be created.
  bool close(bool quit);
  // The answer once closed; before, the program stays.
  const ExitChoice& choice() const { return choice_; }

 private:
  bool saveFirst_ = false;
  bool showSaveInfo_ = false;
  bool backUp_ = false;
  QString folder_;
  ExitChoice choice_;
};

}  // namespace mh::admin
