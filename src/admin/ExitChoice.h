#pragma once
// The answer of the exit dialog, handed to the exit sequence.
#include <QString>

namespace mh::admin {

struct ExitChoice {
  bool quit = false;        // "确认退出(&O)"; false: "不退出(&C)", the program stays
  bool saveFirst = false;   // save the open bill's changes before quitting
  bool reportSave = false;  // that save shows its closing report (else it saves quietly)
  bool backUp = false;      // back up before quitting
  QString backupFolder;     // the folder as typed in the dialog
};

}  // namespace mh::admin
