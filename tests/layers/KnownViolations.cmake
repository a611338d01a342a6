# Wrong arrows still in the code, each on its way out. The check lets these
# pass, and fails once one of them no longer occurs: then delete its line,
# until the list is empty.
#
#   "<target> <file, from the target's folder> -> <include as written>"
#   "<target> => <library it links>"
set(MH_KNOWN_VIOLATIONS
  # The record saver reads the main window's state and asks its questions in
  # boxes; it is to return outcomes that record entry shows.
  "mh_records RecordSaver.cpp -> mainwindow/MainWindowState.h"
  "mh_records RecordSaver.cpp -> platform/Dialogs.h"

  # Record entry reaches into the main window, the designer's block views and
  # the reports' condition session; it is to be handed what it needs.
  "mh_recordentry => mh_mainwindow"
  "mh_recordentry => mh_reports"
  "mh_recordentry RecordEntry.cpp -> designer/BlockView.h"
  "mh_recordentry RecordEntry.cpp -> designer/DesignerController.h"
  "mh_recordentry RecordEntry.cpp -> mainwindow/ExitSequence.h"
  "mh_recordentry RecordEntry.cpp -> mainwindow/FrmMain.h"
  "mh_recordentry RecordEntry.cpp -> mainwindow/PopupMenus.h"
  "mh_recordentry RecordEntry.h -> mainwindow/RecordCommands.h"
  "mh_recordentry RecordToolbar.cpp -> FrmMain.h"
  "mh_recordentry RecordToolbar.h -> reports/ConditionSession.h"

)
