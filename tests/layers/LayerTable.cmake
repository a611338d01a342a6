# The layers of the programs, from the ground up. Arrows point down only:
# a library or program may use (link, and include the headers of) the ones
# named after its colon, and whatever those may use in turn. The window-side
# subsystems are peers: none uses another. Every library and program under
# src/ stands in this table; one that does not fails the check.
set(MH_LAYERS
  # library or program      : may use
  "mh_platform              :"
  "mh_platform_widgets      : mh_platform"
  "mh_spreadsheet           : mh_platform"
  "mh_common                : mh_platform mh_spreadsheet"
  "mh_common_widgets        : mh_common mh_platform_widgets"
  "mh_billmodel             : mh_common"
  # The record engine and store.
  "mh_records               : mh_billmodel"
  # The window-side subsystems.
  "mh_designer              : mh_records mh_common_widgets"
  "mh_printing              : mh_records mh_common_widgets"
  "mh_billtypes             : mh_records mh_common_widgets"
  "mh_reports               : mh_records mh_common_widgets"
  "mh_admin                 : mh_records mh_common_widgets"
  "mh_recordentry           : mh_records mh_common_widgets"
  # The main window, and main.cpp composing the whole program.
  "mh_mainwindow            : mh_designer mh_printing mh_billtypes mh_reports mh_admin mh_recordentry"
  "MHPYT                    : mh_mainwindow"
  # The picture tool snapscale and the set-up launcher, programs of their own.
  # Its unattended conversion needs no widgets; its window is loaded on demand.
  "mh_snapscale_core        : mh_common"
  "mh_picturetool           : mh_snapscale_core mh_common_widgets"
  "snapscale_window         : mh_picturetool"
  "snapscale                : mh_picturetool"
  "mh_launcher_lib          : mh_common_widgets"
  "mh_launcher              : mh_launcher_lib"
)

# Libraries that link no widgets, not even through what they use.
set(MH_WIDGET_FREE mh_platform mh_spreadsheet mh_common mh_billmodel mh_records mh_snapscale_core)

# The template model and the record engine show no boxes: they return
# results and messages, and never include the dialog facade.
set(MH_BOX_FREE mh_billmodel mh_records)
set(MH_BOX_HEADERS platform/Dialogs.h platform/ScriptedDialogs.h)

# Outside headers and libraries that only one library may include and link.
# The database engine is reached through the data layer of mh_platform
# alone, which links it privately: no file above includes its header.
set(MH_PRIVATE_DEPENDENCIES
  "mh_platform : sqlite3.h sqlite3ext.h PkgConfig::SQLITE3")

# Headers that stand above the rest of their own library: only the files
# named after the colon (by file name, * for any run of letters) may include
# them. The main window's helpers reach the window through the host
# interfaces it implements; only the window's own files and the program's
# start, which builds it, include its header.
set(MH_CLOSED_HEADERS
  "mainwindow/MainWindow.h : MainWindow*.cpp MainProgram.h MainProgram.cpp")
