# Wrong arrows still in the code, each on its way out. The check lets these
# pass, and fails once one of them no longer occurs: then delete its line,
# until the list is empty.
#
#   "<target> <file, from the target's folder> -> <include as written>"
#   "<target> => <library it links>"
set(MH_KNOWN_VIOLATIONS
  # The designer and the main window share the window state both ways.
  "mh_designer ControllerCanvas.cpp -> mainwindow/MainWindowState.h"
  "mh_designer DesignerController.cpp -> mainwindow/MainWindowState.h"

  # Administration reads the product facts from the main window.
  "mh_admin OrganisationController.cpp -> mainwindow/ProductInfo.h"
)
