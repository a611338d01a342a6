/*
 * Looks up the libfreexl functions the .xls reader needs in the system library once, and keeps
 * them in one table that every later call shares.
 */
#include "LibFreeXl.h"

#include "platform/SystemLibrary.h"

namespace mh {

const LibFreeXl& LibFreeXl::get() {
  // As a function-local static, the table is built by this lambda on the first call only, and the
  // language makes concurrent first callers wait for it.
  static const LibFreeXl table = [] {
    LibFreeXl t;
    SystemLibrary library(kSoname);
    MH_RESOLVE(library, t, open, freexl_open);
    MH_RESOLVE(library, t, close, freexl_close);
    MH_RESOLVE(library, t, info, freexl_get_info);
    MH_RESOLVE(library, t, worksheetName, freexl_get_worksheet_name);
    MH_RESOLVE(library, t, selectWorksheet, freexl_select_active_worksheet);
    MH_RESOLVE(library, t, worksheetDimensions, freexl_worksheet_dimensions);
    MH_RESOLVE(library, t, cellValue, freexl_get_cell_value);
    t.failure = library.failure();
    return t;
  }();
  return table;
}

}  // namespace mh
